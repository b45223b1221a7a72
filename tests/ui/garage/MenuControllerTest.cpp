/*
 * Plays the garage menu as a user would, tapping upgrade buttons, buying, closing windows and
 * pressing play, and checks the screen, the static game data and the stored save after each step.
 * A tap opens, switches or closes the upgrade window; a purchase changes coins and level at once
 * but only queues the car's animation, which starts when the window closes. The tests therefore
 * depend on the order of tap, buy and close, and on the seconds stepped between them. Each case
 * builds its own garage with a given car, levels and coins, so no purchase leaks into the next.
 * The last test changes the static screen size and puts it back.
 */
#include "ui/garage/MenuController.h"

#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/os/Screen.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"

namespace hh::test {
namespace {

TEST(Garage, BuyingTakesTheCoinsRaisesTheLevelAndShowsTheNextPrice) {
    // The fields up to buyable describe the garage before the purchase, the rest after it. Text at
    // alpha 0.5 marks a price that cannot be paid or a kind at its maximum.
    struct Case {
        const char* name;
        int car, kind, level, coins;
        std::string price;  // on the button before
        float priceAlpha;
        std::string buyText;  // in the window before
        bool buyable;
        int coinsAfter, levelAfter;
        std::string priceAfter, buyTextAfter;
        float priceAlphaAfter;
        bool buyableAfter;
    };
    // The same state reads differently in the two places: MAX on the button, this longer text in
    // the window.
    const std::string max = "FULLY UPGRADED";
    const Case cases[] = {
        {"short of coins", 0, kTurbo, 0, 100, Coins(112), 0.5f, Coins(112), false, 100, 0, Coins(112), Coins(112), 0.5f,
         false},
        {"just enough", 0, kTurbo, 0, 112, Coins(112), 1.0f, Coins(112), true, 0, 1, Coins(75), Coins(75), 0.5f, false},
        {"last gun level", 0, kGun, 2, 400, Coins(320), 1.0f, Coins(320), true, 80, 3, "MAX", max, 0.5f, false},
        {"already at max", 0, kGun, 3, 1000, "MAX", 0.5f, max, false, 1000, 3, "MAX", max, 0.5f, false},
        {"grouped on the button only", 4, kTurbo, 6, 2000, "1 025 <sprite=0>", 1.0f, Coins(1025), true, 975, 7,
         "1 165 <sprite=0>", Coins(1165), 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garage g(c.car, With(c.kind, c.level), c.coins);
        EXPECT_EQ(g.Price(c.kind), c.price);
        EXPECT_FLOAT_EQ(g.PriceAlpha(c.kind), c.priceAlpha);
        g.Tap(c.kind);
        ASSERT_TRUE(g.WindowShown());
        EXPECT_EQ(g.menu->upgradeWindowBtnText->Text(), c.buyText);
        EXPECT_EQ(g.menu->upgradeWindowBuyButton->Interactable(), c.buyable);
        EXPECT_FLOAT_EQ(g.menu->upgradeWindowBtnText->Alpha(), c.buyable ? 1.0f : 0.5f);

        // Pressed in the rows that are not buyable too; there the after values repeat the before
        // values, which proves that the press did nothing.
        g.Buy();
        EXPECT_EQ(CoinManager::Coins(), c.coinsAfter);
        // Coins and level are checked both in memory and in the store, because a purchase has to
        // be saved at once and not when the garage is left.
        EXPECT_EQ(g.store.GetInt("coins"), c.coinsAfter);
        EXPECT_EQ(GameData::GetCarUpgradeLevel(c.car, c.kind), c.levelAfter);
        EXPECT_EQ(g.StoredLevel(c.car, c.kind), c.levelAfter);
        EXPECT_EQ(g.menu->coinText->Text(), MenuController::CoinText(c.coinsAfter));
        EXPECT_EQ(g.Price(c.kind), c.priceAfter);
        EXPECT_FLOAT_EQ(g.PriceAlpha(c.kind), c.priceAlphaAfter);
        // One bar per level the kind has, the bought ones lit.
        const UpgradeUIObject& button = g.Button(c.kind);
        // Checked before the loop, so that a missing or extra bar fails here rather than slipping
        // past the sprite checks.
        ASSERT_EQ(int(button.upgradeBarImgs.size()), GameData::GetMaxUpdateLevel(c.kind));
        // Sprite 0 is the lit bar and 1 the unlit one. At level 1 only bar 0 satisfies i < 1 and
        // is lit.
        for (int i = 0; i < int(button.upgradeBarImgs.size()); ++i)
            EXPECT_EQ(button.upgradeBarImgs[size_t(i)]->GetSprite(), button.barSprites[i < c.levelAfter ? 0 : 1]) << i;
        EXPECT_EQ(g.menu->upgradeWindowBtnText->Text(), c.buyTextAfter);
        EXPECT_EQ(g.menu->upgradeWindowBuyButton->Interactable(), c.buyableAfter);
        EXPECT_TRUE(g.WindowShown());
    }
}

TEST(Garage, APurchaseDimsEveryPriceTheBalanceNoLongerCovers) {
    // 200 coins cover Engine (81) and then Turbo (112); after both, 7 coins cover no next level.
    Garage g(0, Levels{}, 200);
    ASSERT_FLOAT_EQ(g.PriceAlpha(kTurbo), 1.0f);
    g.Tap(kEngine);
    g.Buy();
    // 200 - 81 leaves 119, still enough for Turbo at 112, so that price has to stay bright after
    // the first purchase.
    EXPECT_EQ(CoinManager::Coins(), 119);
    EXPECT_FLOAT_EQ(g.PriceAlpha(kTurbo), 1.0f);
    g.Buy();                               // the next Engine level, 144
    EXPECT_EQ(CoinManager::Coins(), 119);  // not affordable: the buy button did nothing
    // Engine's window is still open; this tap switches it to Turbo, and the purchase leaves 119 -
    // 112 = 7.
    g.Tap(kTurbo);
    g.Buy();
    EXPECT_EQ(CoinManager::Coins(), 7);
    // Fuel and Gun were never tapped, so this shows that a purchase refreshes the other buttons as
    // well as the one in the window.
    for (int kind : {kTurbo, kFuel, kEngine, kGun}) EXPECT_FLOAT_EQ(g.PriceAlpha(kind), 0.5f) << kind;
}

TEST(Garage, TopBarShowsTheBalanceGroupedByThreeAndTheStage) {
    struct Case {
        int coins, stage, section;
        std::string coinText, stageText;
    } cases[] = {
        {1234567, 2, 3, "1 234 567 <sprite=0>", "STAGE 2-3"},
        {0, 1, 1, "0 <sprite=0>", "STAGE 1-1"},
        {999, 6, 2, "999 <sprite=0>", "STAGE 6-2"},
    };
    for (const Case& c : cases) {
        Garage g(0, Levels{}, c.coins);
        GameData::SetActualLevelId(c.stage);
        GameData::SetActualSectionId(c.section);
        // The stage is set after the garage was built, so the text has to be refreshed by hand;
        // the coins were given to the constructor and need no such call.
        g.menu->SetStageName();
        EXPECT_EQ(g.menu->coinText->Text(), c.coinText);
        EXPECT_EQ(g.menu->stageText->Text(), c.stageText);
    }
}

TEST(Garage, TheFirstTurboAsksForTheTurboHintOnce) {
    Garage g(0, Levels{}, 1000);
    ASSERT_FALSE(g.store.HasKey("showTurboTutorial"));
    g.Tap(kGun);
    g.Buy();
    // Buying another kind must not even create the key.
    EXPECT_FALSE(g.store.HasKey("showTurboTutorial"));
    g.Tap(kTurbo);
    g.Buy();
    EXPECT_TRUE(PrefsCodec::ReadBool(g.store, "showTurboTutorial"));
    // The next run shows the hint and clears it; later turbo levels leave it cleared.
    PrefsCodec::WriteBool(g.store, "showTurboTutorial", false);
    // The window is still on Turbo, so this buys the second level without a new tap. Asking for
    // the hint on each turbo purchase would turn the flag back on here.
    g.Buy();
    EXPECT_EQ(GameData::GetCarUpgradeLevel(0, kTurbo), 2);
    EXPECT_FALSE(PrefsCodec::ReadBool(g.store, "showTurboTutorial"));
}

TEST(Garage, TheWindowOpensSwitchesAndClosesWithTheButtons) {
    Garage g(0, Levels{}, 1000);
    RectTransform& play = *g.menu->playButton;
    ASSERT_FALSE(g.WindowShown());
    g.Tap(kTurbo);
    EXPECT_TRUE(g.WindowShown());
    // The play button makes way for the open window and comes back only when the window is closed,
    // not when it switches to another kind.
    EXPECT_FALSE(play.Object().ActiveInHierarchy());
    EXPECT_TRUE(g.Button(kTurbo).isActive);
    // The header tells the kinds apart in these checks: NAME 0 is Turbo, NAME 1 the wheels and
    // NAME 4 the fuel.
    EXPECT_EQ(g.menu->upgradeWindowHeaderText->Text(), "NAME 0");

    // Another kind while open: the window stays and shows it; the first button is let go.
    g.Tap(kWheel);
    EXPECT_TRUE(g.WindowShown());
    EXPECT_EQ(g.menu->upgradeWindowHeaderText->Text(), "NAME 1");
    EXPECT_FALSE(g.Button(kTurbo).isActive);
    EXPECT_TRUE(g.Button(kWheel).isActive);

    // The same kind again closes it and brings the play button back.
    g.Tap(kWheel, 1.5f);
    EXPECT_FALSE(g.WindowShown());
    EXPECT_FALSE(g.Button(kWheel).isActive);
    EXPECT_TRUE(play.Object().ActiveInHierarchy());
    // Being active is not enough: the button must also have finished sliding back to its resting
    // height.
    EXPECT_NEAR(play.AnchoredPosition().y, MenuController::kButtonsInY, 1e-3);

    // The close button closes it too; taps while the window slides are ignored.
    g.Tap(kFuel, 0.0f);
    // No time has passed since the fuel tap, so its window is still sliding in and this tap has to
    // be dropped.
    g.Tap(kArmor);
    EXPECT_FALSE(g.Button(kArmor).isActive);
    EXPECT_EQ(g.menu->upgradeWindowHeaderText->Text(), "NAME 4");
    g.menu->CloseActualWindow();
    g.engine.Seconds(1.0f);
    EXPECT_FALSE(g.WindowShown());
    EXPECT_FALSE(g.Button(kFuel).isActive);
}

TEST(Garage, PurchasesQueueTheCarAnimationThatPlaysWhenTheWindowCloses) {
    // The level is the one before buying. It decides the animation for turbo and gun: going from 0
    // to 1 puts a new part on the car and plays its own animation, while a later level gives only
    // the bounce.
    struct Case {
        const char* name;
        int kind, level, buys;
        bool turbo, wheels, armor, gun, bounce;
    } cases[] = {
        {"first turbo", kTurbo, 0, 1, true, false, false, false, false},
        {"later turbo", kTurbo, 1, 1, false, false, false, false, true},
        {"first gun", kGun, 0, 1, false, false, false, true, false},
        {"later gun", kGun, 1, 1, false, false, false, false, true},
        {"armour", kArmor, 1, 1, false, false, true, false, false},
        {"wheels", kWheel, 0, 1, false, true, false, false, false},
        {"fuel", kFuel, 0, 2, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garage g(0, With(c.kind, c.level), 5000);
        g.Tap(c.kind);
        for (int i = 0; i < c.buys; ++i) g.Buy();
        EXPECT_EQ(g.menu->animateTurbo, c.turbo);
        EXPECT_EQ(g.menu->animateWheels, c.wheels);
        EXPECT_EQ(g.menu->animateArmore, c.armor);
        EXPECT_EQ(g.menu->animateGun, c.gun);
        EXPECT_EQ(g.menu->animateCardown, c.bounce);
        // With the window still open the purchases are only queued, so the body must not move yet.
        EXPECT_FALSE(TweenService::Instance().IsTweening(g.Car().carBody));
        // Tapping the open kind again closes the window. With no time stepped, the flags must
        // already be cleared by the close itself, or the next close would play them again.
        g.Tap(c.kind, 0.0f);
        EXPECT_FALSE(g.menu->animateTurbo || g.menu->animateWheels || g.menu->animateArmore || g.menu->animateGun ||
                     g.menu->animateCardown);
        // Every animation ends in the body's bounce, after the window has gone.
        g.engine.Seconds(1.2f);
        EXPECT_TRUE(TweenService::Instance().IsTweening(g.Car().carBody));
    }
}

TEST(Garage, TwoArmourPlatesBoughtInOneOpeningDropTogetherWithOneBounce) {
    Garage g(0, Levels{}, 5000);
    CarUIObject& car = g.Car();
    ASSERT_GE(car.armors.size(), 2u);
    // The resting places are read while the plates are still hidden, since the drop moves the
    // plates away from them.
    const Vec2 rest0 = car.armors[0]->AnchoredPosition(), rest1 = car.armors[1]->AnchoredPosition();
    EXPECT_FALSE(car.armors[0]->Object().ActiveSelf());
    // A fuel bought first in the same opening: the plates' drop brings its own bounce.
    g.Tap(kFuel);
    g.Buy();
    g.Tap(kArmor);
    g.Buy();
    g.Buy();
    // Three purchases were made in this opening, yet the count is 2, one for each plate to drop.
    EXPECT_EQ(g.menu->numberOfUpgradeBought, 2);
    // The bounce queued by the fuel has to be withdrawn here, or the body would bounce once for it
    // and once more for the plates.
    EXPECT_FALSE(g.menu->animateCardown);
    g.Tap(kArmor, 0.0f);
    // Closing uses up the count, so a later opening does not drop these plates again.
    EXPECT_EQ(g.menu->numberOfUpgradeBought, 0);
    g.engine.Seconds(0.75f);  // the window's slide and the wait before the drop
    for (auto [plate, rest] : {std::pair{car.armors[0], rest0}, std::pair{car.armors[1], rest1}}) {
        EXPECT_TRUE(plate->Object().ActiveSelf());
        // Both plates are visible and more than half a screen above their places at the same
        // moment, so they fall together and not one after the other.
        EXPECT_GT(plate->AnchoredPosition().y - rest.y, 0.5f * float(Screen::Height()));
    }
    // About a second after the closing tap both have to be back at rest.
    g.engine.Seconds(0.3f);
    EXPECT_NEAR(car.armors[0]->AnchoredPosition().y, rest0.y, 1e-3);
    EXPECT_NEAR(car.armors[1]->AnchoredPosition().y, rest1.y, 1e-3);
    EXPECT_FALSE(car.armors[2]->Object().ActiveSelf());
}

TEST(Garage, TheDisplayShowsTheCarsPartsAndOnlyTheCurrentCar) {
    // Armour level 2 must show two of the three plates, and a turbo at level 3 still shows its one
    // part. The gun stays at level 0 and must be hidden.
    Levels levels{};
    levels[size_t(kArmor)] = 2;
    levels[size_t(kTurbo)] = 3;
    Garage g(2, levels, 0);
    CarUIObject& car = g.Car();
    EXPECT_TRUE(car.Object().ActiveSelf());
    for (int i = 0; i < GameData::kCarCount; ++i)
        EXPECT_EQ(g.menu->carUIObjects[size_t(i)]->Object().ActiveSelf(), i == 2) << i;
    ASSERT_EQ(car.armors.size(), 3u);
    EXPECT_TRUE(car.armors[0]->Object().ActiveSelf());
    EXPECT_TRUE(car.armors[1]->Object().ActiveSelf());
    EXPECT_FALSE(car.armors[2]->Object().ActiveSelf());
    EXPECT_TRUE(car.turbo->Object().ActiveSelf());
    EXPECT_FALSE(car.gun->Object().ActiveSelf());
}

TEST(Garage, TutorialGarageLetsOnlyTheFuelBeBoughtThenPlays) {
    Garage g(0, Levels{}, 0, true);
    ASSERT_TRUE(GameData::ShowTutorial());
    // The garage was asked for 0 coins, but the tutorial starts with its own sum.
    ASSERT_EQ(CoinManager::Coins(), CoinManager::firstStartCoins);
    // Before the fuel is bought, play must do nothing; the wait gives a wrongly started scene
    // change time to show itself.
    g.menu->playButton->Object().GetComponent<UIButton>()->Click();
    g.engine.Seconds(1.0f);
    EXPECT_TRUE(SceneController::sceneToLoad.empty());

    g.Tap(kTurbo);
    EXPECT_FALSE(g.WindowShown());
    g.Tap(kFuel);
    ASSERT_TRUE(g.WindowShown());
    // The window has to refuse to close until the fuel is bought, so the player cannot leave the
    // step.
    g.menu->CloseActualWindow();
    g.engine.Seconds(1.0f);
    EXPECT_TRUE(g.WindowShown());

    g.Buy();
    g.engine.Seconds(1.5f);
    // The first fuel level costs exactly the starting coins, so nothing is left to spend
    // elsewhere.
    EXPECT_EQ(CoinManager::Coins(), 0);
    EXPECT_EQ(GameData::GetCarUpgradeLevel(0, kFuel), 1);
    // The purchase closes the window by itself here, whereas in the ordinary garage it stays open.
    EXPECT_FALSE(g.WindowShown());
    EXPECT_FALSE(g.Button(kFuel).isActive);
    EXPECT_TRUE(g.menu->playButtonTutorialArrowsParenth->ActiveInHierarchy());
    EXPECT_FALSE(TweenService::Instance().IsTweening(g.Car().carBody));
    g.Tap(kFuel);
    EXPECT_FALSE(g.WindowShown());

    g.menu->playButton->Object().GetComponent<UIButton>()->Click();
    // Read before any time is stepped: the tutorial is marked as done at the press, not once the
    // level loads. The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(g.store.GetInt("showTutorial", -1), 0);
    g.engine.Seconds(0.6f);
    EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1");
}

TEST(Garage, NearlySquareScreensFitTheWidthAndLowerTheCar) {
    // Only shapes close to 4:3 are adapted. 1366 / 1024 is about 1.334 and 1024 / 768 about 1.333,
    // while 1.3 and 1.4 already lie outside the band on either side.
    struct Case {
        int width, height;
        bool adapted;
    } cases[] = {{1366, 1024, true}, {1024, 768, true}, {1400, 1000, false}, {1300, 1000, false}, {1920, 1080, false}};
    float restY = 0.0f;
    {
        // The car's usual height is measured at a shape that is not adapted, and this garage is
        // gone before the cases begin.
        Screen::SetSize(1280, 720);
        Garage g(0, Levels{}, 0);
        restY = g.Car().Object().GetComponent<RectTransform>()->AnchoredPosition().y;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        Garage g(0, Levels{}, 0);
        // A match of 0 scales by the width and 1 by the height; the bars use 0.1 and so follow the
        // width almost entirely.
        EXPECT_FLOAT_EQ(g.menu->windowCanvasScaler->MatchWidthOrHeight(), c.adapted ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(g.menu->carCanvas->MatchWidthOrHeight(), c.adapted ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(g.menu->topBottomAndBottomBarCanvas->MatchWidthOrHeight(), c.adapted ? 0.1f : 1.0f);
        // All the cars are lowered, including the hidden ones, so that one shown later stands at
        // the right height.
        for (CarUIObject* car : g.menu->carUIObjects)
            EXPECT_FLOAT_EQ(car->Object().GetComponent<RectTransform>()->AnchoredPosition().y,
                            c.adapted ? restY - 100.0f : restY);
        // A window resized to the other kind of shape follows it, and back again.
        for (bool back : {false, true}) {
            // The first pass goes to the opposite kind of shape, 1366x1024 to 1920x1080 and
            // 1400x1000 to 1024x768; the second returns to the row's own size.
            Screen::SetSize(back ? c.width : (c.adapted ? 1920 : 1024), back ? c.height : (c.adapted ? 1080 : 768));
            for (Scene* scene : g.engine.scenes.AllScenes()) scene->BroadcastScreenSizeChanged();
            const bool adaptedNow = back ? c.adapted : !c.adapted;
            // No frame is stepped after the broadcast, so the scalers and the car have to be
            // updated while it is being handled.
            EXPECT_FLOAT_EQ(g.menu->carCanvas->MatchWidthOrHeight(), adaptedNow ? 0.0f : 1.0f);
            // The offset must be counted from the resting height each time. Subtracting 100 from
            // the current one would leave an adapted car at restY - 200 after going there and
            // back.
            EXPECT_FLOAT_EQ(g.Car().Object().GetComponent<RectTransform>()->AnchoredPosition().y,
                            adaptedNow ? restY - 100.0f : restY);
        }
    }
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace hh::test
