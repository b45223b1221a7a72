#pragma once
#include <string>

#include "platform/math/Color.h"

namespace hh {

// The look of a stage: its backdrop, ground and sky. Pictures are relative to assets/sprites; a stage
// whose own pictures are missing borrows the farmland's, tinted with its palette.
struct StageStyle {
    int stage = 1;
    std::string backdropFolder;  // holds sky.png, far.png, near.png
    std::string groundFill;      // tiles both ways, 4 x 4 units
    std::string groundTop;       // a band along the road, 4 x 0.8 units
    std::string sceneryFolder;
    std::string geyserVent;  // the vent picture, 2 x 0.6 units, bottom centre
    Color skyColor;          // behind everything, where no picture covers
    Color groundTint = Color::White();
    Color backdropTint = Color::White();
    float farSpeed = 0.92f;  // share of the camera's sideways movement the far hills keep
    float nearSpeed = 0.78f;

    static const StageStyle& ForStage(int stage);
};

}  // namespace hh
