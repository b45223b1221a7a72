#pragma once

namespace hh {

// What the last finished section moved on, for the garage's map to show once and clear.
class ProgressNews {
public:
    ProgressNews() = delete;

    // The last finished section moved the stage or section on; the map animates the route.
    static inline bool isLevelUp = false;
    // The last section of the last stage was just finished for the first time; the map plays its final
    // animation.
    static inline bool firstTimeFinish = false;
};

}  // namespace hh
