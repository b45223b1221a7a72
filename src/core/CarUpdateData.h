#pragma once
#include <array>
#include <vector>

#include "core/CarUpgrades.h"

namespace hh {

// One car's upgrade tables.
struct CarUpdateData {
    // Per kind: one row per property of that kind, one column per level from 0 to the kind's maximum.
    std::array<std::vector<std::vector<float>>, kCarUpgradeKinds> upgradeProperties;
    // Per kind: entry L is the price in coins of the step from level L to L + 1 (as many entries as levels).
    std::array<std::vector<int>, kCarUpgradeKinds> upgradtePrices;

    // The value of property `row` of `kind` at `level`; 0 for any index outside the table.
    float Property(CarUpgrades kind, int row, int level) const {
        const auto& grid = upgradeProperties[std::size_t(UpgradeIndex(kind))];
        if (row < 0 || row >= int(grid.size())) return 0.0f;
        const auto& values = grid[std::size_t(row)];
        return level >= 0 && level < int(values.size()) ? values[std::size_t(level)] : 0.0f;
    }
};

}  // namespace hh
