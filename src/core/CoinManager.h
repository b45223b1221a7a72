#pragma once
#include <array>

namespace hh {

// The player's coin balance, one per process, and the fixed rates at which a run turns into coins.
// The balance is kept under "coins" in the store that GameData was handed; every change is stored at once.
class CoinManager {
public:
    // Coins added to the run's tally per zombie hit, by kind.
    static constexpr int smallZombieCoins = 1;
    static constexpr int runningZombieCoins = 5;
    static constexpr int bigZombieCoins = 3;
    static constexpr int hangingZombieCoins = 1;
    static constexpr int bossZombieCoins = 10;
    static constexpr float distanceCoinUnit = 0.3f;      // coins per world unit driven
    static constexpr float averageSpeedCoinUnit = 1.0f;  // coins per unit of displayed average speed
    // Factor of car 0 to car 5, applied to every kind of coins.
    static constexpr std::array<float, 6> carCoinsCoef{1.0f, 1.7f, 2.1f, 2.5f, 3.2f, 3.8f};
    // The balance a new player starts the tutorial with.
    static constexpr int firstStartCoins = 50;

    CoinManager() = delete;

    static int Coins() { return coins; }
    // The factor of car `carIdx`; 1 for an index outside the table.
    static float CarCoinsCoef(int carIdx);

    // Takes "coins" when the store has it; otherwise the balance in memory stays.
    static void LoadCoins();
    static void SaveCoins();
    static void AddCoins(int amount);
    // Does not check the balance: the garage offers a purchase only while IsEnoughtCoinsToBuy holds.
    static void Buy(int price);
    static bool IsEnoughtCoinsToBuy(int price);

    // Run right after GameData::LoadGameData and LoadCoins: a new player (tutorial pending, balance exactly 0)
    // gets 50 coins and zero upgrade levels for every car. The coins are not stored here; they reach the store
    // with the next AddCoins or Buy. Returns whether the grant was given.
    static bool GrantFirstStartCoins();

    // The balance back to its process-start value (the store is left alone).
    static void ResetToInitialValues();

private:
    static inline int coins = 0;
};

}  // namespace hh
