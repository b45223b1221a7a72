/*
 * Assigns the shared results the same values that their declarations in the header give them.
 */
#include "core/RunResults.h"

namespace hh {

void RunResults::Reset() {
    distance = bestDistance = averageSpeed = bestAverageSpeed = 0.0f;
    zombiesHit = mostZombiesHit = zombieCoins = 0;
    gameLost = false;
    obstacleWeightsCoef = 1.0f;
    carIndex = 0;
    runCounts = true;
}

}  // namespace hh
