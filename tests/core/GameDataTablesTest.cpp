// The fixed car and stage tables of GameData.
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/store/MemorySettingsStore.h"

using hh::CarUpgrades;
using hh::GameData;

namespace {

hh::MemorySettingsStore& TablesStore() {
    static hh::MemorySettingsStore store;
    return store;
}

// Car levels are static state shared by the tests, so each test starts from an emptied store and
// the initial levels. The store is handed over before the reset, so GameData already points at a
// live one.
class GameDataTables : public ::testing::Test {
protected:
    void SetUp() override {
        TablesStore().DeleteAll();
        GameData::UseStore(TablesStore());
        GameData::ResetToInitialValues();
    }
};

int K(CarUpgrades kind) { return hh::UpgradeIndex(kind); }

}  // namespace

TEST_F(GameDataTables, SectionAndStageLengths) {
    const float stageTotals[] = {2123, 2410, 2717, 2777, 2992, 3090};
    for (int s = 0; s < GameData::kStageCount; ++s) EXPECT_EQ(GameData::GetStageDistance(s), stageTotals[s]) << s;
    // Stage and section count from 0 here, so (5, 2) below is the last section of the last stage.
    // The accessors for best results count both from 1.
    EXPECT_EQ(GameData::GetSectionDistance(0, 0), 448.0f);
    EXPECT_EQ(GameData::GetSectionDistance(2, 1), 940.0f);
    EXPECT_EQ(GameData::GetSectionDistance(5, 2), 1440.0f);
}

TEST_F(GameDataTables, EveryKindStopsAtItsOwnMaximum) {
    const int maxima[] = {8, 3, 3, 3, 8, 3, 6, 6};
    for (int k = 0; k < hh::kCarUpgradeKinds; ++k) {
        EXPECT_EQ(GameData::GetMaxUpdateLevel(k), maxima[k]);
        int bought = 0;
        // The limit of 20 ends the loop with a failed count if CanUpgradeCar should never turn
        // false; the largest maximum is 8.
        while (GameData::CanUpgradeCar(2, k) && bought < 20) {
            GameData::IncreaseCarUpdateLevel(2, k);
            ++bought;
        }
        EXPECT_EQ(bought, maxima[k]) << k;
    }
    // The sum of the maxima: 8 + 3 + 3 + 3 + 8 + 3 + 6 + 6 = 40. Car 1 must stay at 0, since
    // levels are kept per car.
    EXPECT_EQ(GameData::GetTotalUpgrades(2), 40);
    EXPECT_EQ(GameData::GetTotalUpgrades(1), 0);
}

// The current level is the index of the next step's price. Turbo on car 0 costs 112 at level 0 and
// 75 at level 1, so prices need not rise with the level. With a maximum of 8, level 7 is the last
// one that has a price.
TEST_F(GameDataTables, PriceOfTheNextStepFollowsTheCurrentLevel) {
    const struct {
        int car;
        CarUpgrades kind;
        int level, price;
    } cases[] = {
        {0, CarUpgrades::Turbo, 0, 112},   {0, CarUpgrades::Turbo, 1, 75},          {5, CarUpgrades::Turbo, 7, 1398},
        {0, CarUpgrades::Fuel, 0, 50},     {4, CarUpgrades::Fuel, 7, 1655},         {1, CarUpgrades::Wheel, 2, 610},
        {3, CarUpgrades::Armor, 1, 932},   {3, CarUpgrades::Gun, 2, 1280},          {2, CarUpgrades::Weight, 0, 420},
        {5, CarUpgrades::Engine, 5, 2376}, {2, CarUpgrades::Transmission, 5, 1041},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        std::array<int, hh::kCarUpgradeKinds> levels{};
        // The other kinds stay at level 0, so a price looked up with the wrong kind's level would
        // show up in the rows above level 0.
        levels[std::size_t(K(c.kind))] = c.level;
        GameData::SetUpgradeLevels(c.car, levels);
        EXPECT_EQ(GameData::GetUpgradePrice(c.car, K(c.kind)), c.price);
    }
}

TEST_F(GameDataTables, PropertyGridsHaveARowPerPropertyAndAColumnPerLevel) {
    // The number of properties of each kind, in index order. A grid has one column more than the
    // maximum level because level 0 has values too, while prices exist only for the steps between
    // levels: kind 0, with a maximum of 8, has three rows of nine values and eight prices.
    const std::size_t rows[] = {3, 1, 1, 1, 1, 1, 2, 1};
    for (int c = 0; c < GameData::kCarCount; ++c) {
        const hh::CarUpdateData& car = GameData::GetCarUpgradeProperties(c);
        for (int k = 0; k < hh::kCarUpgradeKinds; ++k) {
            SCOPED_TRACE(testing::Message() << "car " << c << " kind " << k);
            // Fatal on a mismatch, so the column checks do not run on a grid of the wrong shape.
            ASSERT_EQ(car.upgradeProperties[std::size_t(k)].size(), rows[k]);
            for (const auto& row : car.upgradeProperties[std::size_t(k)])
                EXPECT_EQ(row.size(), std::size_t(GameData::GetMaxUpdateLevel(k) + 1));
            EXPECT_EQ(car.upgradtePrices[std::size_t(k)].size(), std::size_t(GameData::GetMaxUpdateLevel(k)));
        }
    }
}

// Samples both ends of the grids: level 0 is a real column, all zero for the Turbo of car 0, and
// the maximum level is the last valid one. Values are compared without tolerance, so a table entry
// has to be the very same float.
TEST_F(GameDataTables, PropertyValues) {
    const struct {
        int car;
        CarUpgrades kind;
        int row, level;
        float value;
    } cases[] = {
        {0, CarUpgrades::Engine, 0, 2, 400.0f},      {0, CarUpgrades::Engine, 1, 2, 0.41f},
        {5, CarUpgrades::Engine, 1, 6, 0.33f},       {0, CarUpgrades::Turbo, 0, 0, 0.0f},
        {0, CarUpgrades::Turbo, 1, 0, 0.0f},         {0, CarUpgrades::Turbo, 2, 0, 0.0f},
        {3, CarUpgrades::Turbo, 0, 8, 2950.0f},      {5, CarUpgrades::Turbo, 1, 8, 44.0f},
        {0, CarUpgrades::Turbo, 2, 1, 1.8f},         {1, CarUpgrades::Turbo, 2, 8, 3.4f},
        {0, CarUpgrades::Wheel, 0, 0, -150.0f},      {2, CarUpgrades::Wheel, 0, 3, -50.0f},
        {0, CarUpgrades::Armor, 0, 0, 0.4f},         {4, CarUpgrades::Armor, 0, 2, 0.15f},
        {1, CarUpgrades::Gun, 0, 3, 18.0f},          {0, CarUpgrades::Fuel, 0, 8, 18.4f},
        {1, CarUpgrades::Fuel, 0, 0, 9.0f},          {4, CarUpgrades::Weight, 0, 2, 1.0f},
        {0, CarUpgrades::Transmission, 0, 1, 18.5f}, {2, CarUpgrades::Transmission, 0, 6, 33.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " kind " << K(c.kind) << " row " << c.row << " level "
                                        << c.level);
        EXPECT_EQ(GameData::GetCarUpgradeProperties(c.car).Property(c.kind, c.row, c.level), c.value);
    }
}

TEST_F(GameDataTables, WeightFactors) {
    EXPECT_EQ(GameData::GetMaxWeight(0), 6.67f);
    EXPECT_EQ(GameData::GetMaxWeight(5), 0.91f);
    // Crates come in groups of three that share a factor, which is index / 3 + 1: crate 7 gives 7
    // / 3 + 1 = 3.
    const float crates[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    for (int i = 0; i < GameData::kCrateKinds; ++i) EXPECT_EQ(GameData::GetCrateWeightCoef(i), crates[i]) << i;
    EXPECT_EQ(GameData::tutorialObstacleWeightsCoef, 3.33f);
    EXPECT_EQ(GameData::tutorialArmor, 0.2f);
}
