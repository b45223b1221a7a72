#include "flow/Autoplay.h"

#include <gtest/gtest.h>

#include "ui/garage/GarageFixture.h"

namespace hh {
namespace {

using test::Garage;
using test::Levels;

TEST(Autoplay, BuysTheCheapestAffordableUpgradesThroughTheGarageThenPressesPlay) {
    struct Case {
        const char* what;
        bool tutorial;
        int coins;
        Levels bought;  // car 0's levels afterwards, from none
        int left;       // coins left
    };
    // Car 0's first steps cost 112 turbo, 137 wheel, 142 armour, 163 gun, 50 fuel, 140 weight, 81 engine,
    // 92 transmission; the second fuel and engine steps 103 and 144.
    for (const Case& c : {Case{"after a run", false, 300, {0, 0, 0, 0, 1, 0, 1, 1}, 77},
                          Case{"the tutorial garage: its 50 coins buy the fuel", true, 50, {0, 0, 0, 0, 1, 0, 0, 0}, 0},
                          Case{"nothing affordable", false, 40, {}, 40}}) {
        Garage g(0, {}, c.coins, c.tutorial);
        g.engine.scenes.KeepAliveScene().CreateObject("Autoplay").AddComponent<Autoplay>();
        g.engine.Seconds(20.0f);
        for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
            EXPECT_EQ(g.StoredLevel(0, kind), c.bought[size_t(kind)]) << c.what << ", kind " << kind;
        EXPECT_EQ(CoinManager::Coins(), c.left) << c.what;
        EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1") << c.what;  // PLAY pressed
        EXPECT_FALSE(GameData::ShowTutorial()) << c.what;
    }
}

}  // namespace
}  // namespace hh
