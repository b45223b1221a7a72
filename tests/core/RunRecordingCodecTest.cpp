/*
 * Checks that a recorded run survives encoding and decoding, that bytes which are not a whole
 * valid run are refused with a fitting message, and that stored recordings still decode. One
 * synthetic run feeds both the round trip and the refusals, which change or cut its encoded bytes.
 * Settings, controls and frame times must come back exactly, while poses may differ by small fixed
 * tolerances. Frame times are expected to be put on a grid of 1/4096 s by OnFrameTimeGrid, whose
 * rounding the last test checks.
 */
#include "core/RunRecordingCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>

namespace hh {
namespace {

// Twenty seconds of a three-wheeled car: it drives over bumps, flips once (its angle runs past 360), the
// frame times of a window on the grid and some off it, and a control at every moment of a frame.
RunRecording SampleRun() {
    RunRecording run;
    // All eight bytes of the seed differ, so a lost or swapped byte changes the value that comes
    // back.
    run.seed = 0x0123456789abcdefull;
    run.stage = 4;
    run.section = 2;
    // The section played and the section reached differ, 2 against 3, so a codec that mixed up the
    // two fields would fail the round trip.
    run.progressStage = 4;
    run.progressSection = 3;
    run.carIndex = 3;
    run.upgradeLevels = {2, 3, 1, 0, 8, 3, 6, 5};
    run.soundsOn = false;
    run.physicsStep = 1.0f / 30.0f;
    run.frameRate = 30;
    run.screenWidth = 1920;
    run.screenHeight = 1080;
    run.wheelCount = 3;
    run.finished = true;
    run.distance = 543.25f;
    run.time = 19.5f;
    // An even 1/30 s is 136.53 steps of 1/4096 s and so lies off the grid. The first hundred
    // frames keep that value and the later ones are rounded onto the grid, so the codec has to
    // carry both kinds exactly.
    for (int f = 0; f < 600; ++f)
        run.frameTimes.push_back(f < 100 ? 1.0f / 30.0f
                                         : RunRecordingCodec::OnFrameTimeGrid(0.033f + 0.002f * std::sin(f * 0.7f)));
    // One long frame among short ones, 1024 grid steps where its neighbours have about 135, so
    // frame times cannot be assumed to stay close together.
    run.frameTimes[300] = 0.25f;
    // Frame 12 has two events in different phases, one of them in physics step 3, so frame, phase,
    // step and order must all be kept. The events also touch both ends of the run, frames 0 and
    // 599.
    run.controls = {{0, FramePhase::Input, 0, RunControl::GasDown},
                    {12, FramePhase::FixedStep, 3, RunControl::TurnLeft},
                    {12, FramePhase::Update, 0, RunControl::TurnUp},
                    {400, FramePhase::Late, 0, RunControl::Pause},
                    {470, FramePhase::Input, 0, RunControl::Resume},
                    {599, FramePhase::FixedStep, 0, RunControl::SoundSwitch}};
    // 585 samples at 1/30 s make the 19.5 s given as the run's time.
    for (int n = 0; n < 585; ++n) {
        const float t = n * run.physicsStep;
        CarSample s;
        s.body.position = {t * 27.0f, 4.0f + 2.0f * std::sin(t * 1.3f)};
        // The body sways by up to 10 degrees and after 12 s also turns 200 degrees a second, about
        // 6.7 per sample. Adding 360 before fmod keeps the swing below zero in the range 0 to 360,
        // so the recorded angle jumps back whenever it passes 360.
        s.body.angle = std::fmod(10.0f * std::sin(t) + (t > 12.0f ? (t - 12.0f) * 200.0f : 0.0f) + 360.0f, 360.0f);
        for (int w = 0; w < 3; ++w) {
            const float a = s.body.angle * 3.14159265f / 180.0f;
            // Wheels sit at -1.3, 0 and 1.3 along the body and bob by 0.05 out of step with each
            // other. The offset is then rotated by the body angle, so wheel positions depend on
            // the pose as they would on a real car.
            const Vec2 local{-1.3f + 1.3f * w, -0.45f - 0.05f * std::sin(t * 9.0f + w)};
            s.wheels.push_back({s.body.position + Vec2{local.x * std::cos(a) - local.y * std::sin(a),
                                                       local.x * std::sin(a) + local.y * std::cos(a)},
                                std::fmod(-t * 3000.0f - w * 40.0f, 360.0f)});
        }
        s.controls = n < 200   ? RunRecording::kGasBit
                     : n < 230 ? RunRecording::kTiltLeftBit | RunRecording::kTurboBit
                               : 0;
        run.samples.push_back(s);
    }
    return run;
}

// The difference of two angles, however often either went round.
float AngleApart(float a, float b) {
    // The remainder drops whole turns, and the smaller of d and 360 - d is the short way round:
    // 359 and 1 give 358, hence 2, while 725 and 5 give 0.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST(RunRecordingCodec, ARunComesBackAsRecordedWithItsPosesWithinTheirUnits) {
    const RunRecording run = SampleRun();
    std::string error;
    const std::optional<RunRecording> back = RunRecordingCodec::Decode(RunRecordingCodec::Encode(run), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, run.seed);
    EXPECT_EQ(std::tie(back->stage, back->section, back->progressStage, back->progressSection, back->carIndex),
              std::tie(run.stage, run.section, run.progressStage, run.progressSection, run.carIndex));
    EXPECT_EQ(back->upgradeLevels, run.upgradeLevels);
    EXPECT_EQ(std::tie(back->soundsOn, back->finished, back->frameRate, back->screenWidth, back->screenHeight,
                       back->wheelCount),
              std::tie(run.soundsOn, run.finished, run.frameRate, run.screenWidth, run.screenHeight, run.wheelCount));
    EXPECT_EQ(std::tie(back->physicsStep, back->distance, back->time),
              std::tie(run.physicsStep, run.distance, run.time));
    // Frame times are what a replay steps with: they come back bit for bit.
    ASSERT_EQ(back->frameTimes.size(), run.frameTimes.size());
    // Compares the bytes rather than the values, because float equality would take 0.0 and -0.0
    // for the same.
    EXPECT_EQ(std::memcmp(back->frameTimes.data(), run.frameTimes.data(), run.frameTimes.size() * sizeof(float)), 0);
    ASSERT_EQ(back->controls.size(), run.controls.size());
    for (size_t i = 0; i < run.controls.size(); ++i) {
        const RunControlEvent &a = back->controls[i], &b = run.controls[i];
        EXPECT_EQ(std::tie(a.frame, a.phase, a.step, a.control), std::tie(b.frame, b.phase, b.step, b.control)) << i;
    }
    ASSERT_EQ(back->samples.size(), run.samples.size());
    for (size_t n = 0; n < run.samples.size(); ++n) {
        const CarSample &a = back->samples[n], &b = run.samples[n];
        ASSERT_NEAR(a.body.position.x, b.body.position.x, 1.0f / 128) << n;
        ASSERT_NEAR(a.body.position.y, b.body.position.y, 1.0f / 128) << n;
        // Decoded angles run on past 360 where the recorded ones wrap, so a recorded 4 may come
        // back as 364. A plain difference would be 360 there; AngleApart makes it 0.
        ASSERT_LE(AngleApart(a.body.angle, b.body.angle), 1.0f / 16) << n;
        ASSERT_EQ(a.wheels.size(), 3u);
        for (size_t w = 0; w < 3; ++w) {
            ASSERT_LT((a.wheels[w].position - b.wheels[w].position).Length(), 0.03f) << n << " wheel " << w;
            ASSERT_LE(AngleApart(a.wheels[w].angle, b.wheels[w].angle), 1.0f) << n << " wheel " << w;
        }
        ASSERT_EQ(a.controls, b.controls) << n;
        // Angles go on round, so that a ghost turns the short way between samples.
        if (n > 0) { ASSERT_LT(std::fabs(a.body.angle - back->samples[n - 1].body.angle), 180.0f) << n; }
    }
}

TEST(RunRecordingCodec, BytesThatAreNotAWholeRunAreRefusedWithWhatIsWrong) {
    const std::string good = RunRecordingCodec::Encode(SampleRun());
    // A copy of the good bytes with one change, the checksum made right again where asked.
    auto changed = [&good](size_t at, char value, bool fixChecksum) {
        // With the old checksum left in place, a change shows which checks come before it: a new
        // format number is still reported as such. Changes to single fields need a matching
        // checksum, or the checksum error would hide the message under test.
        std::string bytes = good;
        bytes[at] = value;
        if (!fixChecksum) return bytes;
        // The usual reflected CRC-32: it starts from all ones, covers everything but the last four
        // bytes and is inverted at the end.
        std::uint32_t crc = 0xffffffffu;
        for (size_t i = 0; i + 4 < bytes.size(); ++i) {
            crc ^= static_cast<unsigned char>(bytes[i]);
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        // The checksum is stored low byte first: 0x12345678 would end the file as 78 56 34 12.
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // The message for stage 9 names section 9-2 because the sample run is in section 2. The
    // flipped byte is XORed with 0x10, which changes it whatever it was, while level 9 is one
    // above the 8 that the round trip accepts.
    const Case cases[] = {
        {"nothing", "", "is not a recorded run"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\0'), "is not a recorded run"},
        {"a text file", "0.5 gas down\n3.0 gas up\n", "is not a recorded run"},
        {"a later format", changed(4, 2, false), "was recorded in format 2"},
        {"the header cut", good.substr(0, 40), "is cut short: 40 bytes"},
        {"the end cut", good.substr(0, good.size() - 100), "is cut short"},
        {"a byte too many", good + "x", "has 1 bytes after the end"},
        {"a flipped byte", changed(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 0x10), false),
         "checksum"},
        {"stage 9", changed(6, 9, true), "section 9-2"},
        {"car 6", changed(10, 6, true), "car 6"},
        {"fuel level 9", changed(15, 9, true), "upgrade level 9"},
        {"a car of one wheel", changed(19, 1, true), "1 wheels"},
        {"a damaged payload", changed(RunRecordingCodec::kHeaderBytes + 3, '\x55', true), "is damaged"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RunRecordingCodec::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

// Runs the game wrote with --record: files of an earlier build still read.
TEST(RunRecordingCodec, RunsTheGameWroteStillRead) {
    const struct {
        const char* file;
        int stage, section;
        RunControl firstControl;
        bool paused;
    } cases[] = {{"bot_4s.hhr", 1, 1, RunControl::GasDown, false}, {"paused_6s.hhr", 2, 1, RunControl::GasDown, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(HILLHAVOC_TEST_FIXTURES) + "/runs/" + c.file, std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them this line would
        // declare a function instead of building the string.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        const std::optional<RunRecording> run = RunRecordingCodec::Decode(bytes, error);
        ASSERT_TRUE(run) << error;
        EXPECT_EQ(run->stage, c.stage);
        EXPECT_EQ(run->section, c.section);
        ASSERT_FALSE(run->controls.empty());
        EXPECT_EQ(run->controls.front().control, c.firstControl);
        EXPECT_EQ(std::any_of(run->controls.begin(), run->controls.end(),
                              [](const RunControlEvent& e) { return e.control == RunControl::Pause; }),
                  c.paused);
        EXPECT_GT(run->samples.size(), 60u);
        EXPECT_EQ(run->samples.front().wheels.size(), static_cast<std::size_t>(run->wheelCount));
    }
}

TEST(RunRecordingCodec, MeasuredFrameTimesLandOnAGridThatKeepsThemExactly) {
    for (float measured : {0.0166667f, 0.0171f, 0.25f, 0.0001f}) {
        const float kept = RunRecordingCodec::OnFrameTimeGrid(measured);
        // Half a grid step is the most that rounding to the nearest step can move a value. 0.0001
        // s is 0.41 steps and becomes 0, and 0.0171 s is 70.04 steps and becomes 70.
        EXPECT_NEAR(kept, measured, 0.5f / 4096) << measured;
        // Multiplying by 4096, a power of two, changes only the exponent, so an exact comparison
        // with the whole number is sound here.
        EXPECT_EQ(kept * 4096.0f, std::floor(kept * 4096.0f)) << measured;
    }
    EXPECT_EQ(RunRecordingCodec::OnFrameTimeGrid(-1.0f), 0.0f);
}

}  // namespace
}  // namespace hh
