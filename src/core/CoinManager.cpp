#include "core/CoinManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "platform/os/Log.h"
#include "platform/store/SettingsStore.h"

namespace hh {

namespace {

// The balance has no upper limit in play, but an int must not wrap: sums saturate at the int range.
int Saturated(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace

float CoinManager::CarCoinsCoef(int carIdx) {
    return carIdx >= 0 && carIdx < int(carCoinsCoef.size()) ? carCoinsCoef[std::size_t(carIdx)] : 1.0f;
}

void CoinManager::LoadCoins() {
    const SettingsStore& store = GameData::Store();
    if (!store.HasKey(SaveKeys::kCoins)) return;
    // A value that is not a number reads as the balance in memory, which then stays.
    const int stored = store.GetInt(SaveKeys::kCoins, coins);
    // The game never stores a negative balance; one can only come from a damaged store.
    if (stored < 0) {
        Log::Error("Settings key \"" + std::string(SaveKeys::kCoins) + "\" holds a negative balance " +
                   std::to_string(stored) + "; keeping " + std::to_string(coins));
        store.KeepCopyBeforeChange("key \"coins\" holds a negative balance");
        return;
    }
    coins = stored;
}

void CoinManager::SaveCoins() { GameData::Store().SetInt(SaveKeys::kCoins, coins); }

void CoinManager::AddCoins(int amount) {
    coins = Saturated(std::int64_t{coins} + amount);
    Log::Info("paid " + std::to_string(amount) + " coins, balance " + std::to_string(coins));
    SaveCoins();
}

void CoinManager::Buy(int price) {
    coins = Saturated(std::int64_t{coins} - price);
    Log::Info("bought for " + std::to_string(price) + " coins, balance " + std::to_string(coins));
    SaveCoins();
}

bool CoinManager::IsEnoughtCoinsToBuy(int price) { return coins >= price; }

bool CoinManager::GrantFirstStartCoins() {
    if (!GameData::ShowTutorial() || coins != 0) return false;
    coins = firstStartCoins;
    GameData::ResetUpdateLevels();
    return true;
}

void CoinManager::ResetToInitialValues() { coins = 0; }

}  // namespace hh
