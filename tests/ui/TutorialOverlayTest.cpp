#include "ui/level/TutorialOverlay.h"

#include <gtest/gtest.h>

#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "flow/LevelController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "support/EngineHarness.h"
#include "ui/level/LevelUIController.h"

namespace hh {
namespace {

// The first run after the first turbo was fitted opens with the turbo lesson's window, once; the bot, like
// a player, can press its OK button only once it has slid in.
TEST(TutorialOverlay, TheTurboLessonOpensTheNextRunOnceAndItsButtonClosesIt) {
    test::EngineHarness engine;
    MemorySettingsStore store;
    store.SetInt("showTutorial", 0);
    GameData::ResetToInitialValues();
    GameData::UseStore(store);
    GameData::SetShowTutorial(false);
    store.SetInt(SaveKeys::kShowTurboTutorial, 1);
    engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
    engine.scenes.LoadSceneNow("lvl_1_1");
    LevelUIController& ui = *LevelController::Instance()->levelUIController;
    engine.Frames(1);
    EXPECT_TRUE(ui.TurboLessonShown());
    EXPECT_EQ(ui.TurboLessonButton(), nullptr);  // still below the view
    EXPECT_EQ(store.GetInt(SaveKeys::kShowTurboTutorial), 0);
    engine.Seconds(2.5f);
    UIButton* ok = ui.TurboLessonButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_NEAR(ui.tutorial->turboTutorialWindow->AnchoredPosition().y, 0.0f, 1e-3f);
    ok->Click();
    engine.Seconds(1.0f);
    EXPECT_FALSE(ui.TurboLessonShown());
    Time::Reset();
}

}  // namespace
}  // namespace hh
