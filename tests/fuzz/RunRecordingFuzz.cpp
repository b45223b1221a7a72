// Recorded runs (the files of --replay and the ghosts of the save): any bytes either decode or are refused
// with a reason, a decoded run codes back to bytes that decode to the same run, and its ghost can be
// posed at any time of it. Each input is tried as it is and with its payload length and check sum made
// right, so that the mutations reach the coded payload behind them.
#include <cmath>

#include "FuzzSupport.h"
#include "core/RunRecordingCodec.h"
#include "vehicle/GhostCar.h"

namespace {

using namespace hh;

bool SameRun(const RunRecording& a, const RunRecording& b) {
    if (a.seed != b.seed || a.stage != b.stage || a.section != b.section || a.carIndex != b.carIndex ||
        a.upgradeLevels != b.upgradeLevels || a.wheelCount != b.wheelCount || a.finished != b.finished ||
        a.frameTimes.size() != b.frameTimes.size() || a.controls.size() != b.controls.size() ||
        a.samples.size() != b.samples.size())
        return false;
    for (std::size_t i = 0; i < a.controls.size(); ++i)
        if (a.controls[i].frame != b.controls[i].frame || a.controls[i].control != b.controls[i].control) return false;
    return true;
}

void Check(const std::string& bytes) {
    std::string error;
    const std::optional<RunRecording> run = RunRecordingCodec::Decode(bytes, error);
    if (!run) {
        fuzz::Require(!error.empty(), "a refused run gives no reason");
        return;
    }
    std::string again;
    const std::optional<RunRecording> copy = RunRecordingCodec::Decode(RunRecordingCodec::Encode(*run), again);
    fuzz::Require(copy && SameRun(*run, *copy), "a decoded run does not survive coding it again");
    for (float t : {0.0f, 0.5f * run->SampledSeconds(), run->SampledSeconds(), run->SampledSeconds() + 10.0f}) {
        const CarSample pose = GhostCar::PoseAt(*run, t);
        fuzz::Require(std::isfinite(pose.body.position.x) && std::isfinite(pose.body.angle),
                      "a ghost pose is not a number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    std::string bytes = fuzz::Text(data, size);
    Check(bytes);
    const std::size_t header = RunRecordingCodec::kHeaderBytes;
    if (bytes.size() >= header + 4 && bytes.compare(0, 4, "HHRN") == 0) {
        auto put = [&bytes](std::size_t at, std::uint32_t value) {
            for (int k = 0; k < 4; ++k) bytes[at + std::size_t(k)] = static_cast<char>((value >> (8 * k)) & 0xffu);
        };
        put(58, static_cast<std::uint32_t>(bytes.size() - header - 4));
        put(bytes.size() - 4, RunRecordingCodec::Checksum(std::string_view(bytes).substr(0, bytes.size() - 4)));
        Check(bytes);
    }
    return 0;
}
