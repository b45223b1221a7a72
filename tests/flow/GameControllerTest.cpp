/*
 * Follows the route from a request to play or change scene to the loading scene that opens, and
 * the GameController object that loads the save. The target's name waits in
 * SceneController::sceneToLoad while a loading scene becomes active, so the tests look at both.
 * Scene requests are given a frame before the active scene is checked, whereas LoadSceneNow takes
 * effect at once.
 */
#include "flow/GameController.h"

#include <gtest/gtest.h>

#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/SceneController.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// An engine with an in-memory save and scenes that build nothing. As the loading scenes are empty,
// nothing in them goes on to the target, and the tests can look at the state in between.
struct FlowFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    FlowFixture() {
        GameData::UseStore(store);
        for (const char* name :
             {"splash", "menu", "menuToGameLoadingScene", "gameToMenuLoadingScene", "lvl_tutorial", "lvl_4_2"})
            engine.scenes.Register(name, [](Scene&) {});
    }
};

TEST(GameController, PlayGameOpensTheLoadingSceneAimedAtTheCurrentSection) {
    struct Case {
        bool tutorial;
        int stage, section;
        const char* target;
    };
    // The tutorial flag outweighs the stored section: with 4 and 2 set, the target is still
    // lvl_tutorial. lvl_1_1 is not registered, as only its name is compared.
    for (Case c : {Case{false, 4, 2, "lvl_4_2"}, Case{true, 4, 2, "lvl_tutorial"}, Case{false, 1, 1, "lvl_1_1"}}) {
        FlowFixture f;
        f.engine.scenes.LoadSceneNow("menu");
        GameData::SetShowTutorial(c.tutorial);
        GameData::SetActualLevelId(c.stage);
        GameData::SetActualSectionId(c.section);
        GameController::PlayGame();
        f.engine.Frames(1);
        EXPECT_EQ(SceneController::sceneToLoad, c.target);
        EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "menuToGameLoadingScene");
    }
}

TEST(GameController, OnlyTheFirstBootstrapSurvivesButEachReloadsTheSave) {
    FlowFixture f;
    Scene& splash = f.engine.scenes.LoadSceneNow("splash");
    splash.CreateObject("GameController").AddComponent<GameController>();
    EXPECT_TRUE(GameController::created);
    EXPECT_NE(f.engine.scenes.KeepAliveScene().Find("GameController"), nullptr);

    // The save changes behind the game's back; the next scene's bootstrap reads it again (with the tutorial
    // done, so that the load does not wipe the save).
    f.store.SetInt("showTutorial", 0);
    // Written straight to the store, so CoinManager can only show 1234 if adding the second
    // GameController reads the save again.
    f.store.SetInt("coins", 1234);
    f.engine.scenes.LoadScene("menu");
    f.engine.Frames(1);
    Scene* menu = f.engine.scenes.ActiveScene();
    menu->CreateObject("GameController").AddComponent<GameController>();
    EXPECT_EQ(CoinManager::Coins(), 1234);
    EXPECT_NE(menu->Find("GameController"), nullptr);  // stays in its own scene
    f.engine.scenes.LoadScene("lvl_4_2");
    f.engine.Frames(1);
    EXPECT_NE(f.engine.scenes.KeepAliveScene().Find("GameController"), nullptr);
}

TEST(SceneController, AnUnknownLoadingSceneStoresTheTargetAndOpensNothing) {
    FlowFixture f;
    f.engine.scenes.LoadSceneNow("menu");
    // The target is recorded even though 7 opens no loading scene, and the menu stays active. The
    // valid request further down shows that the failed one does not block later changes.
    SceneController::LoadScene("lvl_4_2", static_cast<LoadingScene>(7));
    f.engine.Frames(2);
    EXPECT_EQ(SceneController::sceneToLoad, "lvl_4_2");
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "menu");
    SceneController::LoadScene("menu", LoadingScene::GameToMenu);
    f.engine.Frames(1);
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "gameToMenuLoadingScene");
}

}  // namespace
}  // namespace hh
