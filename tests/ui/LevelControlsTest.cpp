#include <gtest/gtest.h>

#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "flow/LevelController.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "support/EngineHarness.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/PauseWindow.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

// The first section of stage 1, played by keys: the game's input pass runs every frame.
struct KeysFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    KeysFixture() {
        store.SetInt("showTutorial", 0);
        GameData::UseStore(store);
        engine.UseInput();
        engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
        engine.scenes.LoadSceneNow("lvl_1_1");
        engine.Seconds(2.0f);
    }
    // A key as the keyboard sends it: down in the next frame; with `press`, up in the one after.
    void Key(const char* name, bool down) {
        const int key = InputBindings::KeyFromName(name);
        engine.Next([key, down](Input& in) { in.InjectKey(key, down); });
        engine.Frames(1);
    }
    void PressKey(const char* name) {
        Key(name, true);
        Key(name, false);
    }
    // A controller input, likewise.
    void Pad(PadInput input, bool down) {
        engine.Next([input, down](Input& in) { in.InjectPad(input, down); });
        engine.Frames(1);
    }
    void PressPad(PadInput input) {
        Pad(input, true);
        Pad(input, false);
    }
    LevelUIController& Ui() const { return *LevelController::Instance()->levelUIController; }
    CarController& Car() const { return *LevelController::Instance()->carController; }
    float CarX() const { return Car().GetTransform().Position().x; }
};

TEST(LevelControls, EscapePausesAndResumesAndTheWindowsKeysDoNotDrive) {
    KeysFixture f;
    f.Key("Up", true);
    f.engine.Seconds(1.0f);
    const float driving = f.CarX();
    f.PressKey("Escape");
    f.engine.Seconds(0.5f);
    LevelUIController& ui = f.Ui();
    ASSERT_TRUE(ui.pause->pauseWindow->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(FocusNavigator::Instance().Front(), ui.pause->pauseWindow->Object().GetComponent<FocusGroup>());
    EXPECT_EQ(FocusNavigator::Instance().Focused()->Object().Name(), "resume");
    EXPECT_FALSE(ui.gasButton->Object().GetComponent<UIButton>()->IsHeld());  // the keys work the window now

    f.PressKey("Escape");  // the pause key and back at once: the window closes, once
    f.engine.Seconds(0.6f);
    EXPECT_FALSE(ui.pause->pauseWindow->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    const float resumed = f.CarX();
    EXPECT_GT(resumed, driving);
    f.engine.Seconds(0.5f);
    EXPECT_GT(f.CarX(), resumed + 1.0f);  // the gas held all along drives on

    // A rebound pause key closes the window as well.
    Input::Instance().StartListening(Control::Pause, InputDevice::Keyboard);
    f.PressKey("P");
    f.PressKey("P");
    f.engine.Seconds(0.5f);
    ASSERT_TRUE(ui.pause->pauseWindow->Object().ActiveSelf());
    f.PressKey("P");
    f.engine.Seconds(0.6f);
    EXPECT_FALSE(ui.pause->pauseWindow->Object().ActiveSelf());
    Input::Instance().SetBindings(InputBindings());
}

TEST(LevelControls, RetryStartsTheSectionAgainAtOnceAndAHeldGasWaitsForANewPress) {
    KeysFixture f;
    f.engine.Hold(Control::Gas, true);
    f.engine.Seconds(2.0f);
    const ObjectRef<LevelController> first(LevelController::Instance());
    const float startX = first->startPosition->Position().x;
    f.engine.Press(Control::Retry);
    // The first run's controller is gone (a new one may sit at its old address).
    ASSERT_FALSE(first);
    const LevelController* second = LevelController::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(f.CarX(), startX, 1.0f);
    // No long black: the fader is lifting from the first frame.
    f.engine.Seconds(0.5f);
    EXPECT_FALSE(f.Ui().fader->Object().ActiveSelf());
    EXPECT_TRUE(f.Car().firstStart);  // the gas held from the last run does not drive the new one
    f.engine.Hold(Control::Gas, false);
    f.engine.Frames(1);
    f.engine.Hold(Control::Gas, true);
    f.engine.Frames(1);
    EXPECT_FALSE(f.Car().firstStart);

    // Once the run is over the key restarts nothing until the result screen offers it.
    LevelController::Instance()->SectionFinished();
    f.engine.Press(Control::Retry);
    EXPECT_EQ(LevelController::Instance(), second);
    f.engine.Press(Control::Pause);
    EXPECT_FALSE(f.Ui().pause->pauseWindow->Object().ActiveSelf());
}

TEST(LevelControls, AControllerAlonePlaysTheRunAndItsPauseWindow) {
    KeysFixture f;
    LevelUIController& ui = f.Ui();
    f.Pad(PadInput::RightTrigger, true);
    f.engine.Seconds(1.0f);
    EXPECT_FALSE(f.Car().firstStart);
    f.PressPad(PadInput::Start);
    f.engine.Seconds(0.5f);
    ASSERT_TRUE(ui.pause->pauseWindow->Object().ActiveSelf());
    f.PressPad(PadInput::DpadUp);  // from RESUME up to the switches
    f.PressPad(PadInput::LeftStickRight);
    f.PressPad(PadInput::A);  // the sound switch
    EXPECT_FALSE(GameData::IsSoundsEnabled());
    f.PressPad(PadInput::B);  // back: resume
    f.engine.Seconds(0.6f);
    EXPECT_FALSE(ui.pause->pauseWindow->Object().ActiveSelf());
    const ObjectRef<LevelController> before(LevelController::Instance());
    f.PressPad(PadInput::Y);
    EXPECT_FALSE(before);  // replaced by the retried run's
}

}  // namespace
}  // namespace hh
