#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

// Where each picture of a drawn car goes and the shapes that match the drawing, read from the car's
// geometry file (assets/sprites/cars/<id>.txt). World units from the body centre, y up, facing +x.
struct CarLayout {
    struct Picture {
        std::string sprite;  // relative to assets/sprites
        Vec2 position;
        int layer = 0;  // draw order relative to the body; negative behind it
    };
    struct Wheel {
        Vec2 position;
        float radius = 0.5f;
    };
    struct Mount {
        Vec2 position;
        float angle = 0.0f;  // degrees
    };

    Picture body;
    std::vector<Vec2> collider;          // convex, counter-clockwise
    std::vector<Wheel> wheels;           // rear to front
    std::vector<Picture> wheelPictures;  // by wheel level 0 to 3 (position unused)
    std::vector<Picture> armors;         // in fitting order
    Picture turbo;
    Mount turboNozzle;
    Picture gun;
    Mount muzzle;
    Vec2 exhaust;

    // Reads a geometry file. On failure returns nothing and sets error to "file:line: what is wrong".
    static std::optional<CarLayout> Parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace hh
