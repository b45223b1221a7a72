#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/RunRecordingCodec.h"

namespace {

// A minute of a two-wheeled car at 60 steps a second over rolling hills: it speeds up, bounces on its
// springs, leans over the crests, and its wheels turn with the ground covered.
hh::RunRecording AMinuteOfDriving() {
    hh::RunRecording run;
    const int steps = 60 * 60;
    float x = 0.0f, speed = 0.0f;
    for (int i = 0; i < steps; ++i) {
        speed = std::min(18.0f, speed + 0.05f);
        x += speed / 60.0f;
        const float y = 2.0f * std::sin(x * 0.08f) + 0.05f * std::sin(i * 0.9f);
        const float angle = 9.0f * std::cos(x * 0.08f) + 0.6f * std::sin(i * 0.37f);
        hh::CarSample s;
        s.body = {{x, y + 1.0f}, angle};
        const float spin = -x / 0.46f * 57.2958f;
        s.wheels = {{{x - 1.3f, y + 0.4f + 0.02f * std::sin(i * 1.3f)}, spin}, {{x + 1.3f, y + 0.4f}, spin}};
        s.controls = i % 600 < 500 ? hh::RunRecording::kGasBit : 0;
        run.samples.push_back(std::move(s));
    }
    run.frameTimes.assign(static_cast<std::size_t>(steps), 1.0f / 60.0f);
    for (int k = 0; k < 40; ++k)
        run.controls.push_back({k * 90, hh::FramePhase::FixedStep, 0, hh::RunControl::GasDown});
    return run;
}

}  // namespace

// Coding a minute of driving, as at the end of every run; "bytes" is what the minute takes in the save.
static void RunRecordingEncodeMinute(benchmark::State& state) {
    const hh::RunRecording run = AMinuteOfDriving();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string coded = hh::RunRecordingCodec::Encode(run);
        bytes = coded.size();
        benchmark::DoNotOptimize(coded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RunRecordingEncodeMinute)->Unit(benchmark::kMillisecond);

// Reading it back, as when a section's ghost is loaded at the start of a run.
static void RunRecordingDecodeMinute(benchmark::State& state) {
    const std::string coded = hh::RunRecordingCodec::Encode(AMinuteOfDriving());
    for (auto _ : state) {
        std::string error;
        auto run = hh::RunRecordingCodec::Decode(coded, error);
        if (!run) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(RunRecordingDecodeMinute)->Unit(benchmark::kMillisecond);
