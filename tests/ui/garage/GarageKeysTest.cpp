// The garage played with the keyboard alone and with a controller alone.
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "platform/os/Device.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "ui/garage/CheckpointUIObject.h"
#include "ui/garage/MapController.h"

namespace hh::test {
namespace {

UIButton* Focused() { return FocusNavigator::Instance().Focused(); }
UIButton* UpgradeButton(const Garage& g, int kind) { return g.Button(kind).Object().GetComponent<UIButton>(); }
UIButton* PlayButton(const Garage& g) { return g.menu->playButton->Object().GetComponent<UIButton>(); }

// A garage whose input comes through the game's input pass, opened and faded in.
struct KeyedGarage : Garage {
    explicit KeyedGarage(int coins, bool tutorial = false) : Garage(0, Levels{}, coins, tutorial) {
        engine.UseInput();
        engine.Seconds(1.5f);
    }
};

TEST(GarageKeys, TheTutorialGarageLeadsFromItsPictureToTheFuelAndOnToPlay) {
    for (const Hands& hands : {kKeyboard, kController}) {
        SCOPED_TRACE(hands.Name());
        KeyedGarage g(0, true);
        MenuController& m = *g.menu;
        g.engine.Seconds(1.0f);  // the picture's button pops in
        ASSERT_EQ(Focused(), m.tutorialGarageBtn);
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(3.0f);  // the picture goes behind a fade
        ASSERT_FALSE(m.tutorialLevelFinishedImg->ActiveInHierarchy());

        // Play waits for the purchase, and every other choice is locked: the focus stays on the fuel.
        EXPECT_EQ(Focused(), UpgradeButton(g, kFuel));
        for (Act way : {Act::Left, Act::Right, Act::Up, Act::Down, Act::Left, Act::Right}) hands.Do(g.engine, way);
        EXPECT_EQ(Focused(), UpgradeButton(g, kFuel));
        EXPECT_NE(FocusNavigator::Instance().HighlightTarget(), nullptr);

        // In the window only the purchase is open: neither back nor a move leaves it.
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.0f);
        ASSERT_TRUE(g.WindowShown());
        EXPECT_EQ(Focused(), m.upgradeWindowBuyButton);
        hands.Do(g.engine, Act::Back);
        hands.Do(g.engine, Act::Down);
        g.engine.Seconds(1.0f);
        EXPECT_TRUE(g.WindowShown());
        EXPECT_EQ(Focused(), m.upgradeWindowBuyButton);
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.5f);
        EXPECT_EQ(GameData::GetCarUpgradeLevel(0, kFuel), 1);
        EXPECT_FALSE(g.WindowShown());

        EXPECT_EQ(Focused(), PlayButton(g));
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(0.6f);
        EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1");
    }
}

TEST(GarageKeys, MovingAlongTheUpgradesWithTheWindowOpenSwitchesTheKind) {
    KeyedGarage g(1000);
    MenuController& m = *g.menu;
    ASSERT_EQ(Focused(), PlayButton(g));
    const Hands& keys = kKeyboard;
    keys.Do(g.engine, Act::Down);  // shows the focus
    keys.Do(g.engine, Act::Down);
    const UIButton* under = Focused();
    ASSERT_TRUE(under == UpgradeButton(g, 6) || under == UpgradeButton(g, 7));
    const int kind = under == UpgradeButton(g, 6) ? 6 : 7;
    keys.Do(g.engine, Act::Confirm);
    g.engine.Seconds(1.0f);
    ASSERT_TRUE(g.WindowShown());
    EXPECT_EQ(Focused(), m.upgradeWindowBuyButton);
    EXPECT_EQ(m.upgradeWindowHeaderText->Text(), "NAME " + std::to_string(kind));

    // Down to the strip, then along it: each button the focus reaches is shown as if tapped.
    keys.Do(g.engine, Act::Down);
    EXPECT_EQ(Focused(), UpgradeButton(g, kind));
    for (int k = kind - 1; k >= kind - 3; --k) {
        keys.Do(g.engine, Act::Left);
        g.engine.Seconds(0.3f);
        ASSERT_EQ(Focused(), UpgradeButton(g, k));
        EXPECT_EQ(m.upgradeWindowHeaderText->Text(), "NAME " + std::to_string(k));
        EXPECT_TRUE(g.Button(k).isActive);
        EXPECT_FALSE(g.Button(k + 1).isActive);
    }
    // Up to the window again, buy what it shows, and back closes it.
    const int shown = kind - 3;
    keys.Do(g.engine, Act::Up);
    ASSERT_EQ(Focused(), m.upgradeWindowBuyButton);
    keys.Do(g.engine, Act::Confirm);
    EXPECT_EQ(GameData::GetCarUpgradeLevel(0, shown), 1);
    keys.Do(g.engine, Act::Back);
    g.engine.Seconds(1.5f);
    EXPECT_FALSE(g.WindowShown());
    EXPECT_FALSE(g.Button(shown).isActive);
    EXPECT_EQ(Focused(), UpgradeButton(g, shown));  // the garage's focus followed the window's

    // The quit window opens on NO, and back is NO.
    keys.Do(g.engine, Act::Back);
    g.engine.Seconds(1.0f);
    ASSERT_TRUE(m.quitWindow->Object().ActiveSelf());
    const UIButton* no = Focused();
    keys.Do(g.engine, Act::Left);
    EXPECT_NE(Focused(), no);  // YES
    keys.Do(g.engine, Act::Back);
    g.engine.Seconds(1.0f);
    EXPECT_FALSE(m.quitWindow->Object().ActiveSelf());
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Focused(), UpgradeButton(g, shown));
}

// A garage over a save at stage 6-3, the whole route driven or not.
struct KeyedMapGarage : Garage {
    explicit KeyedMapGarage(bool finished)
        : Garage(5, Levels{}, 0, false, [finished] {
              GameData::SetActualLevelId(6);
              GameData::SetActualSectionId(3);
              for (int car = 0; car < GameData::kCarCount; ++car) GameData::UnlockCar(car);
              GameData::SetIfGameIsFinished(finished);
          }) {
        engine.UseInput();
        engine.Seconds(1.5f);
    }
    MapController& Map() const { return *menu->mapController; }
    UIButton* Checkpoint(int stage, int section) const {
        return Map()
            .checkpointUIObjects[size_t(MapController::RouteIndex(MapController::SectionIndex(stage, section)))]
            ->button;
    }
    void OpenMap(const Hands& hands) {
        hands.Do(engine, Act::Left);  // shows the focus on PLAY
        hands.Do(engine, Act::Left);
        ASSERT_EQ(Focused(), menu->mapButton->Object().GetComponent<UIButton>());
        hands.Do(engine, Act::Confirm);
        engine.Seconds(1.5f);
        ASSERT_TRUE(Map().IsShown());
        ASSERT_EQ(Focused(), Map().mapGarageBtn);
    }
};

TEST(GarageKeys, AfterTheLastStageTheMapsCheckpointsAreChosenAlongTheRoute) {
    for (const Hands& hands : {kKeyboard, kController}) {
        SCOPED_TRACE(hands.Name());
        KeyedMapGarage g(true);
        g.OpenMap(hands);
        hands.Do(g.engine, Act::Down);  // to where the player stands
        EXPECT_EQ(Focused(), g.Checkpoint(6, 3));
        for (int i = 0; i < 4; ++i) hands.Do(g.engine, Act::Left);  // 6-2, 6-1, 5-3, 5-2
        ASSERT_EQ(Focused(), g.Checkpoint(5, 2));
        hands.Do(g.engine, Act::Confirm);
        EXPECT_EQ(GameData::ActualLevelId(), 5);
        EXPECT_EQ(GameData::ActualSectionId(), 2);
        EXPECT_EQ(GameData::ActualCarIndex(), 4);

        hands.Do(g.engine, Act::Up);
        ASSERT_EQ(Focused(), g.Map().mapGarageBtn);
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.5f);
        EXPECT_FALSE(g.Map().IsShown());
        hands.Do(g.engine, Act::Right);
        ASSERT_EQ(Focused(), PlayButton(g));
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(0.6f);
        EXPECT_EQ(SceneController::sceneToLoad, "lvl_5_2");
    }
}

TEST(GarageKeys, TheGameFinishedWindowComesUpOverTheMapAndLeavesItToTheKeys) {
    for (const Hands& hands : {kKeyboard, kController}) {
        SCOPED_TRACE(hands.Name());
        Garage g(5, Levels{}, 0, false, [] {
            GameData::SetActualLevelId(6);
            GameData::SetActualSectionId(3);
            GameData::SetIfGameIsFinished(true);
            GameController::firstTimeFinish = true;
        });
        g.engine.UseInput();
        MenuController& m = *g.menu;
        MapController& map = *m.mapController;
        ASSERT_TRUE(map.IsShown());
        for (int i = 0; i < 600 && !m.gameFinishedWindow->Object().ActiveSelf(); ++i) g.engine.Frames(1);
        // While the window slides in over the dimmed map nothing takes the keys; then the window does.
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.0f);
        ASSERT_TRUE(m.gameFinishedWindow->Object().ActiveSelf());
        EXPECT_EQ(Focused()->Object().Name(), "toMap");
        hands.Do(g.engine, Act::Confirm);
        g.engine.Seconds(1.0f);
        EXPECT_FALSE(m.gameFinishedWindow->Object().ActiveSelf());
        EXPECT_EQ(Focused(), map.mapGarageBtn);
        EXPECT_TRUE(map.mapGarageBtn->Interactable());
    }
}

TEST(GarageKeys, BeforeTheLastStageTheMapOffersOnlyTheWayBack) {
    KeyedMapGarage g(false);
    g.OpenMap(kKeyboard);
    for (Act way : {Act::Down, Act::Left, Act::Right}) kKeyboard.Do(g.engine, way);
    EXPECT_EQ(Focused(), g.Map().mapGarageBtn);
    // Back on the map asks whether to quit, as in the garage.
    kKeyboard.Do(g.engine, Act::Back);
    g.engine.Seconds(1.0f);
    EXPECT_TRUE(g.menu->quitWindow->Object().ActiveSelf());
}

}  // namespace
}  // namespace hh::test
