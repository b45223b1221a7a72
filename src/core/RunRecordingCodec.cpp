/*
 * Turns a recorded run into a checksummed byte string and back. Encode passes frame times,
 * controls and samples through one range coder, then writes the header, the finished payload and
 * the CRC. Decode checks length, format and checksum before it reads the header's values, and
 * unpacks the payload last, in the order it was coded. Both directions carry learnt odds and
 * previous values along, so each read must mirror its write: same models, same history, same
 * order. One bit out of step garbles what follows it.
 */
#include "core/RunRecordingCodec.h"

#include <cmath>
#include <cstring>

#include "core/GameData.h"
#include "core/RangeDecoder.h"
#include "core/RangeEncoder.h"

namespace hh {
namespace {

constexpr char kMagic[4] = {'H', 'H', 'R', 'N'};
// A power of two, so a whole number of ticks up to 4096 divided by it is an exact float and gives
// the same ticks when encoded again.
constexpr float kTicksPerSecond = 4096.0f;  // the frame-time grid
// Sample units: half a pixel of a 720-line screen for the body, a little coarser where it does not show.
constexpr float kPositionUnits = 64.0f;          // per world unit
constexpr float kBodyAngleUnits = 8.0f;          // per degree
constexpr float kSuspensionUnits = 32.0f;        // per world unit, a wheel's place on the body
constexpr float kWheelAngleUnits = 0.5f;         // per degree
// Needed as a separate limit because a long run of equal frames takes few bits: the payload's size
// says nothing about the frame count.
constexpr std::uint32_t kMostFrames = 1u << 22;  // some 19 hours at 60 frames a second
// Exclusive bound on a quantised number, either side of 0. With two such numbers behind it, a
// guess stays within 3 * 2^40, far from overflowing 64 bits.
constexpr std::int64_t kLargestUnits = std::int64_t{1} << 40;
constexpr int kMostStepsPerFrame = 64;
constexpr std::uint8_t kFinishedFlag = 1, kSoundsFlag = 2;

std::uint32_t Crc32(std::string_view bytes) { return RunRecordingCodec::Checksum(bytes); }

// Copies the bits instead of casting a pointer, which the aliasing rules forbid.
std::uint32_t FloatBits(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

float BitsFloat(std::uint32_t u) {
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

class ByteWriter {
public:
    // Lowest byte first on any machine: Put(0x1234, 2) appends 0x34, then 0x12. Bits above the
    // given width are dropped.
    void Put(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
    void PutFloat(float v) { Put(FloatBits(v), 4); }
    std::string out;
};

// Does not check bounds: the caller must know that at + count bytes are there. The cast to
// unsigned char keeps bytes above 127 from turning negative.
std::uint64_t Get(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return v;
}

float GetFloat(std::string_view bytes, std::size_t at) {
    return BitsFloat(static_cast<std::uint32_t>(Get(bytes, at, 4)));
}

// A frame time on the grid, as its number of ticks; -1 when it is off the grid.
long Ticks(float seconds) {
    const float ticks = seconds * kTicksPerSecond;
    // Written as a negated range test so that NaN is off the grid too. 0.25 s gives 1024 ticks;
    // 1/60 s gives about 68.27 and so -1.
    if (!(ticks >= 0.0f && ticks <= kTicksPerSecond) || ticks != std::floor(ticks)) return -1;
    return static_cast<long>(ticks);
}

// Rounds to the nearest unit: 1.01 world units at 64 a unit is 64.64, stored as 65. NaN,
// infinities and numbers at or past the bound become 0, as they have no usable integer value.
std::int64_t Quantise(float value, float units) {
    const double q = std::round(static_cast<double>(value) * units);
    if (!(q > -static_cast<double>(kLargestUnits) && q < static_cast<double>(kLargestUnits))) return 0;
    return static_cast<std::int64_t>(q);
}

// Degrees from a to b the short way round, for turning wrapped angles into continuous ones.
float Turn(float from, float to) {
    // fmod keeps the sign of the difference, so one correction by 360 is enough: from 350 to 10 is
    // -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Encode turns by minus the body's angle to get into the body's frame, Decode by plus the angle to
// get out again.
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Picks the odds by the size of an earlier difference: 0 for none, 1 for one unit either way, 2
// for more.
int Class(std::int64_t residual) { return residual == 0 ? 0 : residual == 1 || residual == -1 ? 1 : 2; }
int SignClass(std::int64_t residual) { return residual < 0 ? 0 : residual == 0 ? 1 : 2; }

// One number of the samples: each is sent as its difference from the straight line through the two
// before it, with odds learnt for it alone and chosen by the differences before it (rounding makes them
// go up and down in turn).
struct Channel {
    // Sizes 1 to 15 end within the learnt unary bits; from 16 up, all 15 are set and a plain
    // number follows.
    static constexpr int kUnaryBits = 15;
    std::int64_t last = 0, before = 0;
    // Stops at 2, which is all Guess needs to know.
    int seen = 0;
    std::int64_t lastResidual = 0, residualBefore = 0;
    BitModel nonZero[3][3];
    BitModel negative[3];
    BitModel larger[3][kUnaryBits];

    // After 100 and 103 the guess is 106. With one number seen it is that number again, with none
    // 0.
    std::int64_t Guess() const { return seen == 0 ? 0 : seen == 1 ? last : 2 * last - before; }
    // Call it once per number, after Guess and after Write or Read: those work from the state
    // before this number.
    void Push(std::int64_t v, std::int64_t residual) {
        before = last;
        last = v;
        if (seen < 2) ++seen;
        residualBefore = lastResidual;
        lastResidual = residual;
    }
    // For r = -3 the bits are: not zero, negative, then larger 1, 1, 0, as the size less one is 2.
    void Write(RangeEncoder& out, std::int64_t r) {
        const int c = Class(lastResidual);
        out.Bit(nonZero[c][Class(residualBefore)], r != 0);
        if (r == 0) return;
        out.Bit(negative[SignClass(lastResidual)], r < 0);
        const std::uint64_t m = static_cast<std::uint64_t>(r < 0 ? -r : r) - 1;
        for (int i = 0; i < kUnaryBits; ++i) {
            out.Bit(larger[c][i], m > static_cast<std::uint64_t>(i));
            if (m == static_cast<std::uint64_t>(i)) return;
        }
        // Here m is at least 15, so the subtraction cannot wrap: m = 20 sends 5.
        out.Unsigned(m - kUnaryBits);
    }
    // Mirrors Write and picks the models from the same two earlier differences. The caller adds
    // Guess to the result and then calls Push.
    std::int64_t Read(RangeDecoder& in, std::int64_t limit) {
        const int c = Class(lastResidual);
        if (!in.Bit(nonZero[c][Class(residualBefore)])) return 0;
        const bool minus = in.Bit(negative[SignClass(lastResidual)]);
        std::uint64_t m = 0;
        while (m < kUnaryBits && in.Bit(larger[c][m])) ++m;
        if (m == kUnaryBits) {
            const std::uint64_t more = in.Unsigned();
            // A huge number is cut to the limit before it is added, so the sum and its cast to a
            // signed number cannot overflow.
            m = more > static_cast<std::uint64_t>(limit) ? static_cast<std::uint64_t>(limit) : m + more;
        }
        const auto magnitude = static_cast<std::int64_t>(m) + 1;
        return minus ? -magnitude : magnitude;
    }
};

// A run at a steady 1/60 s, which is off the grid, costs 33 bits for the value and one number for
// its length, however many frames it has.
void EncodeFrameTimes(const std::vector<float>& times, RangeEncoder& bits) {
    long lastTicks = 0;
    for (std::size_t i = 0; i < times.size();) {
        std::size_t run = 1;
        while (i + run < times.size() && FloatBits(times[i + run]) == FloatBits(times[i])) ++run;
        const long ticks = Ticks(times[i]);
        bits.Direct(ticks >= 0 ? 1 : 0, 1);
        if (ticks >= 0) {
            // Ticks 68, 70, 69 are sent as 68, 2, -1. A frame off the grid leaves lastTicks alone,
            // here and in DecodeFrameTimes.
            bits.Signed(ticks - lastTicks);
            lastTicks = ticks;
        } else {
            bits.Direct(FloatBits(times[i]), 32);
        }
        // A run has at least one frame, so a lone frame is sent as 0, the shortest code.
        bits.Unsigned(run - 1);
        i += run;
    }
}

// Events must be in frame order, since the difference is sent unsigned: frames 10, 10, 25 go out
// as 10, 0, 15. Their count is in the header, not here.
void EncodeControls(const std::vector<RunControlEvent>& controls, RangeEncoder& bits) {
    int lastFrame = 0;
    for (const RunControlEvent& e : controls) {
        bits.Unsigned(static_cast<std::uint64_t>(e.frame - lastFrame));
        lastFrame = e.frame;
        bits.Direct(static_cast<std::uint64_t>(e.phase), 2);
        // Sent for this phase alone, so Decode must look at the phase before it reads a step.
        if (e.phase == FramePhase::FixedStep) bits.Unsigned(static_cast<std::uint64_t>(e.step));
        bits.Direct(static_cast<std::uint64_t>(e.control), 4);
    }
}

// The units of each number of a sample: the body's x, y and angle, then x, y and angle of each wheel.
std::vector<float> SampleUnits(int wheelCount) {
    // This order is shared with the list built in EncodeSamples and the indices used in Decode;
    // change all three together. Two wheels make 9 numbers.
    std::vector<float> units = {kPositionUnits, kPositionUnits, kBodyAngleUnits};
    for (int w = 0; w < wheelCount; ++w)
        units.insert(units.end(), {kSuspensionUnits, kSuspensionUnits, kWheelAngleUnits});
    return units;
}

// The control bits of the samples: a bit for a change, then the new ones.
struct ControlModels {
    BitModel changed;
    BitModel bit[4];
};

void EncodeSamples(const RunRecording& run, RangeEncoder& bits) {
    const std::vector<float> units = SampleUnits(run.wheelCount);
    ControlModels controlModels;
    std::vector<Channel> channels(3 + 3 * static_cast<std::size_t>(run.wheelCount));
    // Angles arrive wrapped; the channels carry them continuously.
    std::vector<float> lastAngle(1 + static_cast<std::size_t>(run.wheelCount), 0.0f);
    // The running angles: 350 followed by 10 is carried on as 370, so a full turn makes no jump
    // for the guess to miss.
    std::vector<float> turned(lastAngle.size(), 0.0f);
    std::uint8_t lastControls = 0;
    for (std::size_t n = 0; n < run.samples.size(); ++n) {
        const CarSample& s = run.samples[n];
        // Moves the angle's state on, so it must be called exactly once per angle and sample.
        // Index 0 is the body, 1 + w is wheel w.
        auto angle = [&](std::size_t k, float a) {
            turned[k] = n == 0 ? a : turned[k] + Turn(lastAngle[k], a);
            lastAngle[k] = a;
            return turned[k];
        };
        std::vector<float> v = {s.body.position.x, s.body.position.y, angle(0, s.body.angle)};
        for (int w = 0; w < run.wheelCount; ++w) {
            // A wheel missing from the sample takes the body's pose, which keeps the count of
            // numbers the same in each sample.
            const CarPose wheel = w < static_cast<int>(s.wheels.size()) ? s.wheels[std::size_t(w)] : s.body;
            // In the body's frame a wheel hardly moves while the car drives, so its differences
            // stay small.
            const Vec2 local = Rotate(wheel.position - s.body.position, -s.body.angle);
            v.insert(v.end(), {local.x, local.y, angle(1 + std::size_t(w), wheel.angle)});
        }
        for (std::size_t c = 0; c < channels.size(); ++c) {
            const std::int64_t q = Quantise(v[c], units[c]);
            // The guess comes from quantised numbers, the same ones Decode has, so rounding errors
            // do not add up over the run.
            const std::int64_t r = q - channels[c].Guess();
            channels[c].Write(bits, r);
            channels[c].Push(q, r);
        }
        // The first sample sends its controls even when they are 0.
        const bool changed = n == 0 || s.controls != lastControls;
        bits.Bit(controlModels.changed, changed);
        if (changed)
            for (int b = 0; b < 4; ++b) bits.Bit(controlModels.bit[b], ((s.controls >> b) & 1u) != 0);
        lastControls = s.controls;
    }
}

bool DecodeFrameTimes(RangeDecoder& bits, std::uint32_t count, std::vector<float>& times, std::string& error) {
    long lastTicks = 0;
    // Each pass adds at least one frame or leaves the loop. A break means damage, and the count
    // test at the end turns it into the error.
    while (times.size() < count && !bits.Failed()) {
        float value = 0.0f;
        if (bits.Direct(1) != 0) {
            const std::int64_t change = bits.Signed();
            // Checked before the cast and the addition, so lastTicks cannot overflow.
            if (change < -kTicksPerSecond || change > kTicksPerSecond) break;
            lastTicks += static_cast<long>(change);
            if (lastTicks < 0 || lastTicks > kTicksPerSecond) break;
            value = static_cast<float>(lastTicks) / kTicksPerSecond;
        } else {
            value = BitsFloat(static_cast<std::uint32_t>(bits.Direct(32)));
            // The negated test refuses NaN as well.
            if (!(value >= 0.0f && value <= 1.0f)) break;
        }
        const std::uint64_t run = bits.Unsigned() + 1;
        // Adding 1 to the largest 64-bit number wraps to 0, hence the test for it. The last test
        // stops a run from going past the promised count before anything is inserted.
        if (bits.Failed() || run == 0 || run > count - times.size()) break;
        times.insert(times.end(), run, value);
    }
    if (times.size() == count && !bits.Failed()) return true;
    error = "is damaged (its frame times do not read)";
    return false;
}

}  // namespace

// The reflected CRC-32, worked out bit by bit without a table. No bytes give 0; the text
// "123456789" gives 0xcbf43926.
std::uint32_t RunRecordingCodec::Checksum(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

float RunRecordingCodec::OnFrameTimeGrid(float seconds) {
    // Zero, negative times and NaN all become 0.
    if (!(seconds > 0.0f)) return 0.0f;
    if (seconds > 1.0f) seconds = 1.0f;
    // 0.0167 s is about 68.4 ticks, so it becomes 68 / 4096 = 0.0166015625 s.
    return std::round(seconds * kTicksPerSecond) / kTicksPerSecond;
}

std::string RunRecordingCodec::Encode(const RunRecording& run) {
    // The payload is coded first because the header holds its length.
    RangeEncoder coder;
    EncodeFrameTimes(run.frameTimes, coder);
    EncodeControls(run.controls, coder);
    EncodeSamples(run, coder);
    const std::string& payload = coder.Finish();

    ByteWriter out;
    // The order and widths of these fields set the offsets that Decode reads by number, and must
    // add up to kHeaderBytes.
    out.out.append(kMagic, 4);
    out.Put(kFormat, 1);
    out.Put((run.finished ? kFinishedFlag : 0) | (run.soundsOn ? kSoundsFlag : 0), 1);
    out.Put(static_cast<std::uint64_t>(run.stage), 1);
    out.Put(static_cast<std::uint64_t>(run.section), 1);
    out.Put(static_cast<std::uint64_t>(run.progressStage), 1);
    out.Put(static_cast<std::uint64_t>(run.progressSection), 1);
    out.Put(static_cast<std::uint64_t>(run.carIndex), 1);
    for (int level : run.upgradeLevels) out.Put(static_cast<std::uint64_t>(level), 1);
    out.Put(static_cast<std::uint64_t>(run.wheelCount), 1);
    out.Put(static_cast<std::uint64_t>(run.frameRate), 2);
    out.Put(static_cast<std::uint64_t>(run.screenWidth), 2);
    out.Put(static_cast<std::uint64_t>(run.screenHeight), 2);
    out.Put(run.seed, 8);
    out.PutFloat(run.physicsStep);
    out.PutFloat(run.distance);
    out.PutFloat(run.time);
    out.Put(run.frameTimes.size(), 4);
    out.Put(run.controls.size(), 4);
    out.Put(run.samples.size(), 4);
    out.Put(payload.size(), 4);
    out.out += payload;
    // The checksum is worked out before Put appends it, so it covers the header and payload but
    // not itself.
    out.Put(Crc32(out.out), 4);
    return out.out;
}

std::optional<RunRecording> RunRecordingCodec::Decode(std::string_view bytes, std::string& error) {
    auto fail = [&error](std::string what) -> std::optional<RunRecording> {
        error = std::move(what);
        return std::nullopt;
    };
    // Five bytes are enough to tell the magic and the format, so a run in another format gets its
    // own message before any length is judged.
    if (bytes.size() < 5 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return fail("is not a recorded run of this game");
    const int format = static_cast<unsigned char>(bytes[4]);
    if (format != kFormat)
        return fail("was recorded in format " + std::to_string(format) + "; this build reads format " +
                    std::to_string(kFormat));
    if (bytes.size() < kHeaderBytes + 4)
        return fail("is cut short: " + std::to_string(bytes.size()) + " bytes, fewer than its header");
    const std::uint64_t payload = Get(bytes, 58, 4);
    // Summed in 64 bits, so even the largest 32-bit payload length cannot wrap and pass for a
    // short file.
    const std::uint64_t whole = kHeaderBytes + payload + 4;
    if (bytes.size() < whole)
        return fail("is cut short: " + std::to_string(bytes.size()) + " of its " + std::to_string(whole) + " bytes");
    if (bytes.size() > whole)
        return fail("has " + std::to_string(bytes.size() - whole) + " bytes after the end of its run");
    // Matching bytes can still hold values the game does not have, so the fields are checked one
    // by one below.
    if (Crc32(bytes.substr(0, whole - 4)) != Get(bytes, whole - 4, 4))
        return fail("is damaged (its checksum does not match)");

    RunRecording run;
    const auto flags = static_cast<std::uint8_t>(bytes[5]);
    run.finished = (flags & kFinishedFlag) != 0;
    run.soundsOn = (flags & kSoundsFlag) != 0;
    run.stage = static_cast<unsigned char>(bytes[6]);
    run.section = static_cast<unsigned char>(bytes[7]);
    run.progressStage = static_cast<unsigned char>(bytes[8]);
    run.progressSection = static_cast<unsigned char>(bytes[9]);
    run.carIndex = static_cast<unsigned char>(bytes[10]);
    for (auto [stage, section] : {std::pair{run.stage, run.section}, std::pair{run.progressStage, run.progressSection}})
        if (stage < 1 || stage > GameData::kStageCount || section < 1 || section > GameData::kSectionsPerStage)
            return fail("holds section " + std::to_string(stage) + "-" + std::to_string(section) +
                        ", which the game does not have");
    if (run.carIndex >= GameData::kCarCount)
        return fail("holds car " + std::to_string(run.carIndex) + ", which the game does not have");
    for (int k = 0; k < kCarUpgradeKinds; ++k) {
        run.upgradeLevels[std::size_t(k)] = static_cast<unsigned char>(bytes[11 + std::size_t(k)]);
        if (run.upgradeLevels[std::size_t(k)] > GameData::GetMaxUpdateLevel(k))
            return fail("holds upgrade level " + std::to_string(run.upgradeLevels[std::size_t(k)]) + " of kind " +
                        std::to_string(k) + ", above its top level");
    }
    // Sets how many numbers each sample has, 3 + 3 per wheel: 9 to 15.
    run.wheelCount = static_cast<unsigned char>(bytes[19]);
    if (run.wheelCount < 2 || run.wheelCount > 4)
        return fail("holds a car of " + std::to_string(run.wheelCount) + " wheels");
    run.frameRate = static_cast<int>(Get(bytes, 20, 2));
    run.screenWidth = static_cast<int>(Get(bytes, 22, 2));
    run.screenHeight = static_cast<int>(Get(bytes, 24, 2));
    run.seed = Get(bytes, 26, 8);
    run.physicsStep = GetFloat(bytes, 34);
    run.distance = GetFloat(bytes, 38);
    run.time = GetFloat(bytes, 42);
    if (run.frameRate < 1 || run.frameRate > 1000 || run.screenWidth < 16 || run.screenHeight < 16)
        return fail("holds a frame rate of " + std::to_string(run.frameRate) + " or a screen of " +
                    std::to_string(run.screenWidth) + "x" + std::to_string(run.screenHeight));
    if (!(run.physicsStep >= 1.0f / 1000.0f && run.physicsStep <= 1.0f))
        return fail("holds a physics step of " + std::to_string(run.physicsStep) + " s");
    if (!(std::isfinite(run.distance) && run.distance >= 0.0f && std::isfinite(run.time) && run.time >= 0.0f))
        return fail("holds a distance or time that is not a number of 0 or more");

    const auto frames = static_cast<std::uint32_t>(Get(bytes, 46, 4));
    const auto controls = static_cast<std::uint32_t>(Get(bytes, 50, 4));
    const auto samples = static_cast<std::uint32_t>(Get(bytes, 54, 4));
    RangeDecoder bits(bytes.substr(kHeaderBytes, payload));
    // Counts the payload cannot hold are damage, found before anything is allocated for them: a control
    // takes at least 7 plain bits, and a sample at least a small part of a bit (the odds of a well-learnt
    // bit stop at 31 in 32).
    if (frames > kMostFrames || controls > payload * 8 / 7 || samples > payload * 8 * 64 / (4 + 3 * run.wheelCount))
        return fail("is damaged (it counts more frames, controls or samples than it holds)");

    // The error text is already set by the callee.
    if (!DecodeFrameTimes(bits, frames, run.frameTimes, error)) return std::nullopt;

    run.controls.reserve(controls);
    int frame = 0;
    for (std::uint32_t i = 0; i < controls; ++i) {
        RunControlEvent e;
        const std::uint64_t later = bits.Unsigned();
        // The first test keeps a huge gap from wrapping the sum in the second. With no frames, any
        // control is refused.
        if (later >= frames || static_cast<std::uint64_t>(frame) + later >= frames)
            return fail("is damaged (a control falls after its last frame)");
        frame += static_cast<int>(later);
        e.frame = frame;
        e.phase = static_cast<FramePhase>(bits.Direct(2));
        if (e.phase == FramePhase::FixedStep) {
            const std::uint64_t step = bits.Unsigned();
            if (step >= kMostStepsPerFrame)
                return fail("is damaged (a control in physics step " + std::to_string(step) + ")");
            e.step = static_cast<int>(step);
        }
        const std::uint64_t control = bits.Direct(4);
        // Four bits reach 15, but the known controls end at 10.
        if (control >= kRunControlCount) return fail("is damaged (control " + std::to_string(control) + " is unknown)");
        e.control = static_cast<RunControl>(control);
        if (bits.Failed()) return fail("is damaged (its controls do not read)");
        run.controls.push_back(e);
    }

    const std::vector<float> units = SampleUnits(run.wheelCount);
    std::vector<Channel> channels(units.size());
    std::vector<float> v(units.size());
    ControlModels controlModels;
    std::uint8_t lastControls = 0;
    for (std::uint32_t n = 0; n < samples; ++n) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            const std::int64_t residual = channels[c].Read(bits, 2 * kLargestUnits);
            const std::int64_t q = channels[c].Guess() + residual;
            // Bounds each number before Push stores it, so the next Guess cannot overflow.
            if (q <= -kLargestUnits || q >= kLargestUnits) return fail("is damaged (a sample is out of range)");
            channels[c].Push(q, residual);
            v[c] = static_cast<float>(q) / units[c];
        }
        CarSample s;
        s.body = {{v[0], v[1]}, v[2]};
        for (int w = 0; w < run.wheelCount; ++w) {
            // Wheel 1, for example, has its x, y and angle at 6, 7 and 8.
            const std::size_t c = 3 + 3 * std::size_t(w);
            // Uses the decoded body pose, so the wheel stays in place on the body as it will be
            // drawn.
            s.wheels.push_back({s.body.position + Rotate({v[c], v[c + 1]}, s.body.angle), v[c + 2]});
        }
        if (bits.Bit(controlModels.changed)) {
            // A change sends all four bits afresh, so the old ones are cleared first; without a
            // change they carry over to this sample.
            lastControls = 0;
            for (int b = 0; b < 4; ++b)
                if (bits.Bit(controlModels.bit[b])) lastControls = static_cast<std::uint8_t>(lastControls | (1u << b));
        }
        s.controls = lastControls;
        if (bits.Failed()) return fail("is damaged (its samples do not read)");
        run.samples.push_back(std::move(s));
    }
    return run;
}

}  // namespace hh
