/*
 * Derives a stage's picture paths from its number and pairs them with a fixed palette. ForStage
 * builds the six styles through Make on its first call, then hands out references into that one
 * table, so the references stay valid and callers share the same styles.
 */
#include "content/StageStyle.h"

#include <array>

namespace hh {
namespace {

StageStyle Make(int stage, Color sky, Color groundTint, Color backdropTint) {
    StageStyle s;
    s.stage = stage;
    const std::string n = std::to_string(stage);
    s.backdropFolder = "backdrop/stage" + n;
    s.groundFill = "ground/stage" + n + "_fill.png";
    s.groundTop = "ground/stage" + n + "_top.png";
    s.sceneryFolder = "scenery/stage" + n;
    static const char* vents[] = {"geyser_vent", "geyser_vent_sand", "geyser_vent",
                                  "geyser_vent", "geyser_vent_slag", "geyser_vent_ice"};
    // The stage must be at least 1. Stage 5 gives index 4, so obstacles/geyser_vent_slag.png.
    s.geyserVent = std::string("obstacles/") + vents[(stage - 1) % 6] + ".png";
    s.skyColor = sky;
    s.groundTint = groundTint;
    s.backdropTint = backdropTint;
    return s;
}

}  // namespace

const StageStyle& StageStyle::ForStage(int stage) {
    static const std::array<StageStyle, 6> styles = {
        Make(1, Color::Hex(0xf2a65e), Color::White(), Color::White()),              // farmland at dusk
        Make(2, Color::Hex(0xf5c27a), Color::Hex(0xf0c080), Color::Hex(0xf5b070)),  // desert canyon
        Make(3, Color::Hex(0x8c8199), Color::Hex(0xa89ab8), Color::Hex(0x9a90a8)),  // dead forest
        Make(4, Color::Hex(0x6d6a75), Color::Hex(0xb0a8a0), Color::Hex(0xc09070)),  // ruined city
        Make(5, Color::Hex(0x5b6b4a), Color::Hex(0xa0c080), Color::Hex(0x90b070)),  // industrial wasteland
        Make(6, Color::Hex(0xbfe3f2), Color::Hex(0xd8f0ff), Color::Hex(0xc8e8ff)),  // frozen north
    };
    // A number outside 1 to 6 falls back to the first style: 0 and 7 both pick index 0, and the
    // style returned then says stage 1.
    return styles[stage >= 1 && stage <= 6 ? stage - 1 : 0];
}

}  // namespace hh
