/*
 * Builds one RunRecording in memory while a stage scene plays. SeedRun must come before the
 * recorder wakes, because Awake copies the seed into the recording along with the progress, car
 * upgrades and timing settings. Start then hooks the controls, FixedUpdate adds a sample per
 * physics step and Update a time per frame. Two latches close the recording in stages: ended_
 * stops the samples and fixes the result, while closed_ stops frame times and controls too, just
 * before the file is written.
 */
#include "flow/RunRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/BestRuns.h"
#include "core/GameData.h"
#include "core/RunRecordingCodec.h"
#include "flow/LevelController.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/os/Screen.h"
#include "platform/scene/Time.h"
#include "ui/level/LevelUIController.h"
#include "vehicle/CarController.h"

namespace hh {

// Reseeding with the drawn number makes it the starting point of the whole run, so storing that
// one number is enough to repeat it.
void RunRecorder::SeedRun() {
    seed_ = replay ? replay->seed : Random::Engine()();
    Random::Seed(seed_);
}

void RunRecorder::Awake() {
    // The scene's first frame is the one after the frame that built it.
    firstFrame_ = Time::FrameCount() + 1;
    // False keeps the run from being offered as a best and from being written to a file.
    section_ = BestRuns::SectionOfScene(sceneName, run_.stage, run_.section);
    run_.seed = seed_;
    run_.progressStage = GameData::ActualLevelId();
    run_.progressSection = GameData::ActualSectionId();
    run_.carIndex = GameData::ActualCarIndex();
    for (int k = 0; k < kCarUpgradeKinds; ++k)
        run_.upgradeLevels[static_cast<std::size_t>(k)] = GameData::GetCarUpgradeLevel(run_.carIndex, k);
    run_.soundsOn = GameData::IsSoundsEnabled();
    run_.physicsStep = Time::FixedDeltaTime();
    run_.frameRate = Time::TargetFrameRate();
    run_.screenWidth = Screen::Width();
    run_.screenHeight = Screen::Height();
}

void RunRecorder::Start() {
    level_ = level;
    car_ = level ? level->carController : nullptr;
    CarController* car = car_.Get();
    if (!car) return;
    run_.wheelCount = static_cast<int>(car->wheelRigidbodies.size());
    // The callback holds a weak reference, so a control used after the recorder has gone is
    // dropped.
    auto note = [self = ObjectRef<RunRecorder>(this)](RunControl control) {
        if (RunRecorder* recorder = self.Get()) recorder->Note(control);
    };
    car->controlUsed = note;
    if (level->levelUIController) level->levelUIController->controlUsed = note;
}

int RunRecorder::FrameOfScene() const { return static_cast<int>(Time::FrameCount() - firstFrame_); }

void RunRecorder::Note(RunControl control) {
    if (closed_) return;
    // Frame, phase and step together place the control within the frame, so a replay can use it at
    // the same point.
    run_.controls.push_back({FrameOfScene(), Time::Phase(), Time::StepOfFrame(), control});
}

void RunRecorder::FixedUpdate() {
    // Comes before sampling, so a replay past its last frame adds no further sample.
    EndReplayPastItsFrames();
    CarController* car = car_.Get();
    if (closed_ || ended_ || !car || !car->_rigidbody2D || car->firstStart) return;
    started_ = true;
    CarSample sample;
    sample.body = {car->_rigidbody2D->Position(), car->_rigidbody2D->Rotation()};
    for (Rigidbody2D* wheel : car->wheelRigidbodies)
        if (wheel) sample.wheels.push_back({wheel->Position(), wheel->Rotation()});
    if (car->direction != 0) sample.controls |= RunRecording::kGasBit;
    if (car->isTurboEnabled) sample.controls |= RunRecording::kTurboBit;
    if (car->torqueDirection > 0) sample.controls |= RunRecording::kTiltLeftBit;
    if (car->torqueDirection < 0) sample.controls |= RunRecording::kTiltRightBit;
    const LevelController* run = level_.Get();
    const float startX = run && run->startPosition ? run->startPosition->Position().x : sample.body.position.x;
    // A car behind the start counts as 0: start at 10, car at 7 gives -3, stored as 0.
    lastDistance_ = std::max(0.0f, sample.body.position.x - startX);
    // A replay that leaves the recorded path says where, once: a later build drives differently.
    if (replay && !parted_) {
        // The number of samples so far is this step's index, so the comparison must come before
        // the push below.
        const std::size_t i = run_.samples.size();
        if (i < replay->samples.size() &&
            (replay->samples[i].body.position - sample.body.position).Length() > kSameCarDistance) {
            parted_ = true;
            Log::Warn("the replay leaves its recorded path at step " + std::to_string(i) + " (frame " +
                      std::to_string(FrameOfScene()) + ")");
        }
    }
    run_.samples.push_back(std::move(sample));
}

void RunRecorder::Update() {
    if (closed_) return;
    EndReplayPastItsFrames();
    const auto frame = static_cast<std::size_t>(FrameOfScene());
    // Skipped frames get this frame's time: with 3 entries at frame 5, entries 3, 4 and 5 are all
    // filled.
    if (run_.frameTimes.size() <= frame) run_.frameTimes.resize(frame + 1, Time::UnscaledDeltaTime());
    run_.frameTimes[frame] = Time::UnscaledDeltaTime();
    if (const LevelController* run = level_.Get()) lastTime_ = run->time;
}

// With 300 recorded frame times, frames 0 to 299 play and the replay ends at frame 300.
void RunRecorder::EndReplayPastItsFrames() {
    // A run left before its end (a retry, the garage, quitting) stops recording with the frame it was left
    // in; its replay ends as the next frame begins, where the run was then, as a finished or lost one does.
    if (replay && started_ && !ended_ && !replay->frameTimes.empty() &&
        FrameOfScene() >= static_cast<int>(replay->frameTimes.size()))
        End("left", false, lastDistance_, lastTime_);
}

void RunRecorder::RunEnded(bool finished, float distance, float time) {
    End(finished ? "finished" : "lost", finished, distance, time);
}

// The first call wins; later ones leave the result and runsEnded as they are.
void RunRecorder::End(const char* how, bool finished, float distance, float time) {
    if (ended_ || closed_) return;
    ended_ = true;
    ++runsEnded;
    // The result must be in the recording before it is offered below.
    run_.finished = finished;
    run_.distance = distance;
    run_.time = time;
    char line[160];
    std::snprintf(line, sizeof line, "%s at %.3f units after %.3f s", how, distance, time);
    if (replay) {
        Log::Info(std::string("the replay ended: ") + line);
        std::printf("replay: %s\n", line);
        std::fflush(stdout);
    } else {
        Log::Info(std::string("the run ended: ") + line);
        // The ghost goes with the run's other results (the caller's group of writes).
        if (section_ && !GameData::ShowTutorial() && LevelController::runCounts) BestRuns::Offer(run_);
    }
}

void RunRecorder::OnDestroy() { Close(); }

// End has to run before closed_ is set, since it does nothing on a closed recorder.
void RunRecorder::Close() {
    if (closed_) return;
    // A run left before its end (a retry, the garage, quitting) is kept for as far as it went.
    if (!ended_ && started_ && !replay) End("left", false, lastDistance_, lastTime_);
    closed_ = true;
    if (recordFile.empty()) return;
    if (!section_) {
        Log::Info("the run of " + sceneName + " is not written to " + recordFile + ": only a section's runs are");
        return;
    }
    const std::string bytes = RunRecordingCodec::Encode(run_);
    std::ofstream out(recordFile, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the check below also catches a write that fails only
    // then.
    out.close();
    if (!out) Log::Error("the run could not be written to " + recordFile);
    else Log::Info("the run is recorded in " + recordFile + " (" + std::to_string(bytes.size()) + " bytes)");
}

}  // namespace hh
