#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

// Where the parts of the stage map go, read from the map's layout file (assets/sprites/map/map.txt), which
// the map's art recipe writes next to the pictures so that the route drawn and the route driven agree.
// Canvas units from the lower-left corner of the map, y up.
struct MapLayout {
    static constexpr int kRoutePoints = 21;
    static constexpr int kCars = 6;
    static constexpr int kStages = 6;

    struct Piece {
        std::string sprite;  // relative to assets/sprites
        float left = 0.0f, width = 0.0f;
    };

    Vec2 size{2280.0f, 720.0f};
    std::vector<Piece> pictures;  // left to right, each as high as the map
    std::array<Vec2, kRoutePoints> points{};
    std::array<Vec2, kCars> cars{};     // centre of each map car
    std::array<Vec2, kStages> signs{};  // centre of each stage's name sign

    // A plain route over a blank map, for a layout file that cannot be read.
    static MapLayout Plain();
    // Reads a layout file; every point, car and sign must be given. On failure returns nothing and sets
    // error to "file:line: what is wrong".
    static std::optional<MapLayout> Parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace hh
