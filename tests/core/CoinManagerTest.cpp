/*
 * Checks the coin balance rules: the earning rates, how a change reaches the settings store, when
 * the first-start grant is made, and what a damaged or overflowing balance does. The balance is
 * static and is stored through the store that GameData was given, so SetUp resets process state,
 * empties the shared in-memory store and hands it to GameData again. Boot then loads the game
 * data, loads the coins and makes the grant, in that order, and the tests compare the balance in
 * memory with the stored key.
 */
#include "core/CoinManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/GameData.h"
#include "flow/ProcessState.h"
#include "support/LogCapture.h"
#include "platform/store/MemorySettingsStore.h"

using hh::CoinManager;
using hh::GameData;
using hh::ProcessState;

namespace {

// The function-local static outlives the tests, so the store GameData points at stays alive
// between them; SetUp empties it instead.
hh::MemorySettingsStore& CoinStore() {
    static hh::MemorySettingsStore store;
    return store;
}

class CoinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        store.DeleteAll();
        GameData::UseStore(store);
    }
    // What the bootstrap object does when it is created.
    void Boot() {
        // Must come first: with a pending tutorial this load wipes the store. Loading the coins
        // before it would bring in a stale balance, 300 in one case below, and the grant would
        // then be refused.
        GameData::LoadGameData();
        CoinManager::LoadCoins();
        CoinManager::GrantFirstStartCoins();
    }
    hh::MemorySettingsStore& store = CoinStore();
};

}  // namespace

TEST_F(CoinManagerTest, Rates) {
    EXPECT_EQ(CoinManager::smallZombieCoins, 1);
    EXPECT_EQ(CoinManager::runningZombieCoins, 5);
    EXPECT_EQ(CoinManager::bigZombieCoins, 3);
    EXPECT_EQ(CoinManager::hangingZombieCoins, 1);
    EXPECT_EQ(CoinManager::bossZombieCoins, 10);
    EXPECT_EQ(CoinManager::distanceCoinUnit, 0.3f);
    EXPECT_EQ(CoinManager::averageSpeedCoinUnit, 1.0f);
    const float cars[] = {1.0f, 1.7f, 2.1f, 2.5f, 3.2f, 3.8f};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(CoinManager::CarCoinsCoef(c), cars[c]) << c;
    // Index 6 is one past the last car and yields the factor 1.0.
    EXPECT_EQ(CoinManager::CarCoinsCoef(6), 1.0f);
}

TEST_F(CoinManagerTest, EveryChangeIsStoredAtOnce) {
    CoinManager::AddCoins(300);
    EXPECT_EQ(store.GetInt("coins", -1), 300);
    CoinManager::Buy(112);
    EXPECT_EQ(CoinManager::Coins(), 188);
    EXPECT_EQ(store.GetInt("coins", -1), 188);

    // The reset clears memory but not the store, so the 188 after the load has to come from the
    // key.
    CoinManager::ResetToInitialValues();
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::Coins(), 188);

    store.DeleteAll();
    CoinManager::LoadCoins();  // no key: the balance in memory stays
    EXPECT_EQ(CoinManager::Coins(), 188);
}

TEST_F(CoinManagerTest, BalanceEqualToThePriceIsEnough) {
    const struct {
        int balance, price;
        bool enough;
    } cases[] = {{112, 112, true}, {111, 112, false}, {0, 0, true}, {5000, 2376, true}};
    for (const auto& c : cases) {
        // AddCoins adds to what is there: without the reset, the second row would hold 112 + 111 =
        // 223 and wrongly cover 112.
        CoinManager::ResetToInitialValues();
        CoinManager::AddCoins(c.balance);
        EXPECT_EQ(CoinManager::IsEnoughtCoinsToBuy(c.price), c.enough) << c.balance << " for " << c.price;
    }
}

TEST_F(CoinManagerTest, FirstStartGrantsFiftyCoinsAndZeroLevelsWithoutStoringTheCoins) {
    Boot();
    EXPECT_EQ(CoinManager::Coins(), 50);
    // The grant lives in memory until the next change writes the whole balance: 50 + 10 stores 60.
    EXPECT_FALSE(store.HasKey("coins"));
    for (int c = 0; c < GameData::kCarCount; ++c) {
        const std::string text = store.GetText("car" + std::to_string(c));
        EXPECT_EQ(text, "AQ" + std::string(42, 'A')) << c;
    }
    CoinManager::AddCoins(10);
    EXPECT_EQ(store.GetInt("coins", -1), 60);
}

TEST_F(CoinManagerTest, GrantOnlyWhileTheTutorialIsPendingAndTheBalanceIsZero) {
    const struct {
        const char* what;
        int tutorialStored;  // -1: no key
        int coinsStored;     // -1: no key
        int inMemory;
        int balance;
    } cases[] = {
        {"empty store", -1, -1, 0, 50},
        {"tutorial pending: the wipe drops stored coins", 1, 300, 0, 50},
        {"coins earned in the tutorial survive in memory", 1, -1, 30, 30},
        {"tutorial done with a balance of 0", 0, 0, 0, 0},
        {"tutorial done", 0, 120, 0, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // This also stores the coins. In the row with 30, the wipe in Boot removes that key,
        // LoadCoins finds none and leaves 30 in memory, and a balance above zero blocks the grant.
        if (c.inMemory) CoinManager::AddCoins(c.inMemory);
        if (c.tutorialStored >= 0) store.SetInt("showTutorial", c.tutorialStored);
        if (c.coinsStored >= 0) store.SetInt("coins", c.coinsStored);
        Boot();
        EXPECT_EQ(CoinManager::Coins(), c.balance);
        // The grant writes the zero levels of the cars, so the presence of car0 tells whether it
        // ran.
        EXPECT_EQ(store.HasKey("car0"), c.balance == 50);
    }
}

TEST_F(CoinManagerTest, DamagedBalanceIsReportedAndKept) {
    CoinManager::AddCoins(70);
    store.SetInt("coins", -5);
    hh::test::LogCapture log;
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::Coins(), 70);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"coins\""), std::string::npos);
}

TEST_F(CoinManagerTest, BalanceSaturatesInsteadOfWrapping) {
    CoinManager::AddCoins(INT_MAX);
    // A plain int sum would overflow here; the balance has to stop at INT_MAX.
    CoinManager::AddCoins(INT_MAX);
    EXPECT_EQ(CoinManager::Coins(), INT_MAX);
}
