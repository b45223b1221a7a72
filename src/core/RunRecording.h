#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CarUpgrades.h"
#include "platform/scene/Time.h"
#include "platform/math/Vec2.h"

namespace hh {

// What a player does to a run: the car's controls and the switches a run can be paused and tuned with.
// The values are stored in recorded runs: new ones go at the end.
enum class RunControl : std::uint8_t {
    // clang-format off
    GasDown, GasUp, TurboDown, TurboUp, TurnLeft, TurnRight, TurnUp, Pause, Resume, MusicSwitch, SoundSwitch,
    // clang-format on
};
inline constexpr int kRunControlCount = 11;

// One control, at the moment of the frame it was used in (in the order they came).
struct RunControlEvent {
    int frame = 0;                          // from the scene's first frame, 0-based
    FramePhase phase = FramePhase::Update;  // where in the frame
    int step = 0;                           // which of the frame's physics steps, in FixedStep
    RunControl control = RunControl::GasDown;
};

// Where a body was: world units and degrees (not wrapped).
struct CarPose {
    Vec2 position;
    float angle = 0.0f;
};

// The car at one physics step.
struct CarSample {
    CarPose body;
    std::vector<CarPose> wheels;  // rear to front
    // The controls the car was following: bits of kGasBit, kTurboBit, kTiltLeftBit, kTiltRightBit.
    std::uint8_t controls = 0;
};

// A run as it was driven, from the scene's first frame to its end: what it started from, the length of
// every frame and the controls used in them (enough to drive it again in the same build), and where the
// car was at each physics step from the first gas press (what its ghost draws, whatever later builds do).
// RunRecordingCodec writes and reads it.
struct RunRecording {
    static constexpr std::uint8_t kGasBit = 1, kTurboBit = 2, kTiltLeftBit = 4, kTiltRightBit = 8;

    // The start.
    std::uint64_t seed = 0;  // the random source was seeded with it as the scene was built
    int stage = 1;           // the section driven, its map: 1 to 6
    int section = 1;         // 1 to 3
    // The stage and section of the progress (the same in play; a stage opened by --scene may differ).
    int progressStage = 1;
    int progressSection = 1;
    int carIndex = 0;  // 0 to 5
    std::array<int, kCarUpgradeKinds> upgradeLevels{};
    bool soundsOn = true;              // sounds draw from the random source, so they are part of the start
    float physicsStep = 1.0f / 60.0f;  // seconds
    int frameRate = 60;
    int screenWidth = 1280;  // pixels: what the camera sees (and so what wakes up) depends on it
    int screenHeight = 720;
    int wheelCount = 2;

    // The end.
    bool finished = false;  // reached the finish; else lost, or left before its end
    float distance = 0.0f;  // world units
    float time = 0.0f;      // seconds of the run timer

    std::vector<float> frameTimes;  // unscaled seconds, one a frame
    std::vector<RunControlEvent> controls;
    std::vector<CarSample> samples;  // one a physics step

    // Seconds of the run timer that the samples cover.
    float SampledSeconds() const {
        return samples.empty() ? 0.0f : static_cast<float>(samples.size() - 1) * physicsStep;
    }
};

}  // namespace hh
