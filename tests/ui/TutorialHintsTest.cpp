/*
 * Walks through the tutorial's teaching steps: the typed intro, the gas hint, and the turbo lesson
 * that slows the game until turbo is pressed. Steps are triggered by direct calls in some tests
 * and by simulated keys or a controller in others, always through the stage as it is built for a
 * first start. Most checks depend on elapsed time, because the fader, the typing and the NEXT
 * button follow one another with delays, so the waits between steps matter.
 */
#include <gtest/gtest.h>

#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "flow/LevelController.h"
#include "flow/SceneController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "support/EngineHarness.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/ResultScreen.h"
#include "ui/level/TutorialOverlay.h"
#include "ui/level/TypeWriterEffect.h"
#include "ui/level/WarningTexts.h"
#include "flow/TurboTutorialTrigger.h"
#include "platform/physics/Collider2D.h"
#include "text/TextManager.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

// The tutorial stage as a first start builds it.
struct TutorialFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelUIController* ui = nullptr;
    TutorialOverlay* tutorial = nullptr;
    TutorialFixture() {
        GameData::UseStore(store);
        GameData::SetShowTutorial(true);
        engine.scenes.Register("lvl_tutorial", [](Scene& s) { BuildStageScene(s, "lvl_tutorial"); });
        engine.scenes.LoadSceneNow("lvl_tutorial");
        GameData::SetShowTutorial(true);
        ui = LevelController::Instance()->levelUIController;
        tutorial = ui->tutorial;
        // The test supplies its own text, long enough that the typing can be caught halfway.
        tutorial->introTW->typewriterText->SetText("DRIVE TO THE FLAG, AND MIND THE <color=#ffd966>ZOMBIES</color>!");
    }
};

TEST(TutorialHints, TheIntroTypesItselfOutAndASkipShowsItAll) {
    TutorialFixture f;
    ASSERT_TRUE(f.tutorial->intro->ActiveSelf());
    UIText& text = *f.tutorial->introTW->typewriterText;
    f.engine.Seconds(1.0f);  // the fader lifts after 1.5 s, then typing waits 1 s
    EXPECT_FALSE(f.tutorial->introTW->typing);
    // Typing begins at about 1.5 + 1 = 2.5 s, so at 1 s it has not started and at 3 s it is
    // running.
    f.engine.Seconds(2.0f);
    EXPECT_TRUE(f.tutorial->introTW->typing);
    f.engine.Seconds(0.5f);
    EXPECT_GT(text.MaxVisibleCharacters(), 0);
    EXPECT_LT(text.MaxVisibleCharacters(), text.CharacterCount());
    // The bot sees what a player would tap: the text while it types, then NEXT.
    EXPECT_TRUE(f.ui->IntroShown());
    EXPECT_EQ(f.ui->IntroButton(), f.tutorial->introTW->skipButton);
    f.tutorial->introTW->SkipWriting();
    // A skip reveals the text by raising the visible count to the full character count.
    EXPECT_EQ(text.MaxVisibleCharacters(), text.CharacterCount());
    f.engine.Seconds(1.5f);
    EXPECT_TRUE(f.tutorial->introTW->nextButton->Object().ActiveSelf());
    // IntroButton follows the state of the intro: the skip button while the text types, NEXT once
    // that is showing.
    EXPECT_EQ(f.ui->IntroButton(), f.tutorial->introTW->nextButton);
    f.tutorial->introTW->IntroOut();
    f.engine.Seconds(1.0f);
    EXPECT_FALSE(f.tutorial->intro->ActiveSelf());
    EXPECT_FALSE(f.ui->IntroShown());
    EXPECT_TRUE(WarningTexts::IsPulsing(f.tutorial->gasHoldText));  // the first hint: hold the gas
    EXPECT_TRUE(f.tutorial->tutorialFader->Object().ActiveSelf());
    // Pressing the gas through the screen clears both the hint and the fader behind it.
    f.ui->GasDown();
    f.engine.Seconds(0.5f);
    EXPECT_FALSE(f.tutorial->gasHoldText->Object().ActiveSelf());
    EXPECT_FALSE(f.tutorial->tutorialFader->Object().ActiveSelf());
}

TEST(TutorialHints, TheTurboLessonSlowsTheGameAndAPressBringsItBack) {
    TutorialFixture f;
    f.tutorial->SlowMotionEffect();
    f.engine.Seconds(0.5f);
    EXPECT_NEAR(Time::TimeScale(), 0.15f, 1e-4f);
    EXPECT_TRUE(TweenService::Instance().IsTweening("TUTSLOW") || Time::TimeScale() < 0.16f);
    // The press is what ends the slow motion; within half a second time is back at full speed.
    f.ui->TurboDown();
    f.engine.Seconds(0.5f);
    EXPECT_NEAR(Time::TimeScale(), 1.0f, 1e-4f);
}

TEST(TutorialHints, ATurboHeldWhenTheLessonStartsCountsAsPressed) {
    // Without a held turbo the lesson slows time to 0.15 and its hint pulses. With one, time is
    // back at 1 and no hint pulses.
    for (bool held : {false, true}) {
        TutorialFixture f;
        f.engine.Seconds(2.0f);
        CarController& car = *LevelController::Instance()->carController;
        car.GasDown();
        UIButton& turbo = *f.ui->turboButton->Object().GetComponent<UIButton>();
        // Held before the trigger fires, so no fresh press arrives during the lesson to end it.
        if (held) turbo.SetHeldByKey(true);
        GameObject& lesson = f.engine.scenes.ActiveScene()->CreateObject("lesson");
        // The trigger is called directly with the car's collider, which saves driving the car to a
        // real one.
        lesson.AddComponent<TurboTutorialTrigger>().OnTriggerEnter2D(*car.Object().GetComponent<Collider2D>());
        f.engine.Seconds(1.0f);
        EXPECT_NEAR(Time::TimeScale(), held ? 1.0f : 0.15f, 1e-3f) << held;
        EXPECT_EQ(WarningTexts::IsPulsing(f.tutorial->turboHoldText), !held);
    }
}

TEST(TutorialHints, KeysCloseTheIntroAndTheHintsNameTheirKeys) {
    TutorialFixture f;
    f.engine.UseInput();
    f.engine.Seconds(3.0f);            // the fader has lifted and the text types
    f.engine.Press(Control::Confirm);  // shows it all
    EXPECT_EQ(f.tutorial->introTW->typewriterText->MaxVisibleCharacters(),
              f.tutorial->introTW->typewriterText->CharacterCount());
    f.engine.Seconds(1.5f);
    ASSERT_TRUE(f.tutorial->introTW->nextButton->Object().ActiveSelf());
    f.engine.Press(Control::Confirm);  // NEXT
    f.engine.Seconds(1.0f);
    EXPECT_FALSE(f.tutorial->intro->ActiveSelf());
    EXPECT_TRUE(WarningTexts::IsPulsing(f.tutorial->gasHoldText));
    // The hint has two lines: the name of the bound key in smaller type, then the usual hold text.
    // With a controller the first line reads RT instead of UP.
    EXPECT_EQ(f.tutorial->gasHoldText->Text(), "<size=62%>UP</size>\n" + TextManager::holdText);
    f.engine.Hold(Control::Gas, true);
    f.engine.Seconds(0.5f);
    EXPECT_FALSE(f.tutorial->gasHoldText->Object().ActiveSelf());
}

TEST(TutorialHints, AControllerAloneLeadsThroughTheIntroTheHintsAndTheResultScreen) {
    TutorialFixture f;
    f.engine.UseInput();
    // Hands one change to the input pass and runs the frame that takes it in. A press is therefore
    // two frames, since down and up in the same frame could not be told apart as separate states.
    auto pad = [&f](PadInput input, bool down) {
        f.engine.Next([input, down](Input& in) { in.InjectPad(input, down); });
        f.engine.Frames(1);
    };
    auto press = [&pad](PadInput input) {
        pad(input, true);
        pad(input, false);
    };
    f.engine.Seconds(3.0f);
    press(PadInput::A);  // shows the text at once
    f.engine.Seconds(1.5f);
    press(PadInput::A);  // NEXT
    f.engine.Seconds(1.0f);
    ASSERT_FALSE(f.tutorial->intro->ActiveSelf());
    EXPECT_EQ(f.tutorial->gasHoldText->Text(), "<size=62%>RT</size>\n" + TextManager::holdText);
    // Kept down through the rest of the run; it is released only when the result screen is up.
    pad(PadInput::RightTrigger, true);
    f.engine.Seconds(1.0f);
    EXPECT_FALSE(LevelController::Instance()->carController->firstStart);

    LevelController::Instance()->SectionFinished();
    // Waits until the count-up can be skipped, since an A pressed earlier would not bring up the
    // final figures.
    for (int i = 0; i < 600 && !f.ui->results->canSkip; ++i) f.engine.Frames(1);
    ASSERT_TRUE(f.ui->results->canSkip);
    pad(PadInput::RightTrigger, false);
    press(PadInput::A);  // the final figures at once
    ASSERT_TRUE(f.ui->results->resScrn_garageButton->Interactable());
    press(PadInput::A);  // GARAGE, the tutorial's only way on
    f.engine.Seconds(1.0f);
    EXPECT_EQ(SceneController::sceneToLoad, "menu");
}

}  // namespace
}  // namespace hh
