#pragma once

namespace hh {

// The eight upgrade kinds; this order indexes every per-kind table and each car's stored level array.
enum class CarUpgrades : int { Turbo = 0, Wheel, Armor, Gun, Fuel, Weight, Engine, Transmission };

inline constexpr int kCarUpgradeKinds = 8;

constexpr int UpgradeIndex(CarUpgrades kind) { return static_cast<int>(kind); }

}  // namespace hh
