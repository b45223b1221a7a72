/*
 * Drives a car through one fixed sequence of controls, live and then from its own recording, and
 * checks that both runs end alike; a separate test poses a ghost car from a handmade recording.
 * Drive serves both replay tests: its first call returns a RunRecording, which the second call
 * takes as input. The comparisons are exact, so both calls must start from the same seed and
 * simulate the same spans of time.
 */
#include "flow/RunRecorder.h"

#include <gtest/gtest.h>

#include "core/BestRuns.h"
#include "flow/RunReplayer.h"
#include "platform/math/Random.h"
#include "platform/scene/Transform.h"
#include "vehicle/CarFixture.h"
#include "vehicle/GhostCar.h"

namespace hh::test {
namespace {

// A short run on flat ground: the gas, a lean back and forward again, then the run ends as lost.
struct RecordedRun {
    RunRecording run;
    // Taken from the level when the run is lost, but from the recording when it is left early.
    float distance = 0.0f, time = 0.0f;
    bool kept = false;  // the save holds it as the section's best
};

// leave: the run is left before its end (a retry, the garage, quitting) instead of being lost.
RecordedRun Drive(const RunRecording* replay, bool leave = false) {
    CarFixture f;
    Random::Seed(5);
    // Set on every call, null included, so that a live drive never keeps the replay of an earlier
    // one. Only the pointer is stored, so the caller's recording has to outlive the drive.
    RunRecorder::replay = replay;
    // Created inactive, so that the recorder and the replayer have their fields filled in before
    // SetActive starts them.
    GameObject& object = f.level->Object().OwnerScene().CreateObject("RunRecorder", nullptr, false);
    auto& recorder = object.AddComponent<RunRecorder>();
    recorder.sceneName = "lvl_1_1";
    recorder.level = f.level;
    f.level->recorder = &recorder;
    object.SetActive(true);
    if (replay) {
        auto& replayer = object.AddComponent<RunReplayer>();
        replayer.run = replay;
        replayer.level = f.level;
    }
    // A live drive calls the control and then lets time pass. A replay only lets the same time
    // pass, so its car moves only if the replayer gives the controls.
    auto act = [&](void (CarController::*control)(), float seconds) {
        if (!replay) (f.car->*control)();
        f.engine.Seconds(seconds);
    };
    // Half a second without a control, then 2.0 + 0.4 + 0.3 + 1.0 seconds under the four below:
    // 4.2 seconds in all.
    f.engine.Seconds(0.5f);
    act(&CarController::GasDown, 2.0f);
    act(&CarController::TurnLeft, 0.4f);
    act(&CarController::TurnRight, 0.3f);
    act(&CarController::TurnUp, 1.0f);
    if (leave) {
        // The scene unloads under a run still going; a replay of it plays the same frames and stops.
        if (!replay) recorder.OnDestroy();
        else f.engine.Frames(1);
        return {recorder.Recording(), recorder.Recording().distance, recorder.Recording().time, false};
    }
    f.level->GameLost();
    // Loaded after GameLost, which ends the run. The run counts as kept only if a best exists for
    // this section and has exactly this distance.
    const std::optional<RunRecording> best = BestRuns::Load(1, 1);
    return {recorder.Recording(), LevelController::distance, f.level->time,
            best && best->distance == LevelController::distance};
}

TEST(RunRecorder, ARecordedRunPlayedBackEndsAtTheSameDistanceAndTimeAndIsKeptAsTheBest) {
    const RecordedRun recorded = Drive(nullptr);
    EXPECT_GT(recorded.distance, 10.0f);
    // One entry for each of the four act calls in Drive.
    EXPECT_EQ(recorded.run.controls.size(), 4u);
    EXPECT_NEAR(recorded.run.SampledSeconds(), recorded.time, 2.0f / 60.0f);
    EXPECT_FALSE(recorded.run.finished);
    EXPECT_EQ(recorded.run.distance, recorded.distance);
    EXPECT_TRUE(recorded.kept);

    const RecordedRun replayed = Drive(&recorded.run);
    EXPECT_FALSE(replayed.kept);  // a replay leaves the bests alone
    // Compared without a tolerance: a small drift would already mean that the replay is not the
    // same run.
    EXPECT_EQ(replayed.distance, recorded.distance);
    EXPECT_EQ(replayed.time, recorded.time);
    ASSERT_EQ(replayed.run.samples.size(), recorded.run.samples.size());
    EXPECT_EQ(replayed.run.samples.back().body.position, recorded.run.samples.back().body.position);
}

TEST(RunRecorder, AReplayOfARunLeftBeforeItsEndStopsWhereTheRecordingStops) {
    const RecordedRun recorded = Drive(nullptr, true);
    EXPECT_FALSE(recorded.run.finished);
    EXPECT_GT(recorded.distance, 10.0f);
    EXPECT_GT(recorded.time, 3.0f);

    const RecordedRun replayed = Drive(&recorded.run, true);
    EXPECT_EQ(replayed.distance, recorded.distance);
    EXPECT_EQ(replayed.time, recorded.time);
}

TEST(GhostCar, IsDrawnWhereTheRecordedCarWasAtTheTimeOfTheRun) {
    RunRecording run;
    run.finished = true;
    // Samples lie half a second apart, so the four of them cover the times 0 to 1.5.
    run.physicsStep = 0.5f;
    for (int i = 0; i < 4; ++i)
        run.samples.push_back(
            {{{10.0f * i, 1.0f + i}, 30.0f * i}, {{{10.0f * i - 1, 0.5f}, 90.0f * i}, {{10.0f * i + 1, 0.5f}, 0}}, 0});
    // Times between samples are interpolated: 0.75 is halfway between sample 1 (x 10, angle 30,
    // rear wheel 90) and sample 2 (x 20, angle 60, rear wheel 180), which gives 15, 45 and 135.
    const struct {
        float time;
        Vec2 body;
        float angle;
        float rearWheelAngle;
    } cases[] = {
        {0.0f, {0, 1}, 0, 0},     {0.5f, {10, 2}, 30, 90},  {0.75f, {15, 2.5f}, 45, 135},
        {1.5f, {30, 4}, 90, 270}, {9.0f, {30, 4}, 90, 270},  // after its end it stays at the finish
    };
    CarFixture f;
    GhostCar& ghost = BuildGhostCar(f.level->Object().OwnerScene(), run);
    ghost.level = f.level;
    f.level->StartTimer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        // The clock is set and LateUpdate called by hand; no engine frame runs in between that
        // could move the time on.
        f.level->time = c.time;
        ghost.LateUpdate();
        EXPECT_NEAR(ghost.body->Position().x, c.body.x, 1e-4f);
        EXPECT_NEAR(ghost.body->Position().y, c.body.y, 1e-4f);
        EXPECT_NEAR(ghost.body->Rotation(), c.angle, 1e-3f);
        ASSERT_EQ(ghost.wheels.size(), 2u);
        EXPECT_NEAR(ghost.wheels[0]->Rotation(), c.rearWheelAngle, 1e-3f);
    }
}

}  // namespace
}  // namespace hh::test
