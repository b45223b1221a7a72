#pragma once

namespace hh {

// The results of the current (or the last) run, shared by the whole process: the run controller writes
// them, zombies and crates add to them or read the weight factor, and the result screen counts them up. A
// run start resets some (see the run controller); the rest keep the last run's values.
class RunResults {
public:
    RunResults() = delete;

    static inline float distance = 0.0f;      // world units along x
    static inline float bestDistance = 0.0f;  // the stored best before this run
    static inline float averageSpeed = 0.0f;  // world units per second (the result screen rescales it)
    static inline float bestAverageSpeed = 0.0f;
    static inline int zombiesHit = 0;
    static inline int mostZombiesHit = 0;
    static inline int zombieCoins = 0;               // coins of the zombies hit in this run
    static inline bool gameLost = false;             // the run is over, lost or finished
    static inline float obstacleWeightsCoef = 1.0f;  // mass factor of crates and zombies, from the car set-up
    static inline int carIndex = 0;                  // the car driven, recorded at the run end
    // False for a run on a stand-in section (its map could not be read): it records no bests, moves no
    // progress on and pays no coins.
    static inline bool runCounts = true;

    // Every result back to its process-start value.
    static void Reset();
};

}  // namespace hh
