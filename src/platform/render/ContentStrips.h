#pragma once
#include <vector>

#include "platform/render/Texture.h"

namespace hh {

// A picture whose visible pixels stand on a ragged line (the hills of a backdrop band, clear sky above them)
// is drawn as strips side by side, each only as tall as what it holds: the software drawing of a window pays
// for every pixel a triangle covers, even a clear one.
class ContentStrips {
public:
    static constexpr int kStrips = 32;           // across a picture's visible part
    static constexpr int kMinimumWidth = 256;    // pixels; narrower pictures are drawn whole
    static constexpr float kWorthwhile = 0.05f;  // the share of the visible box the strips must leave out

    // Each pixel column of the picture: its first and last rows with a visible pixel (top > bottom: none) and
    // its last row with a see-through pixel (-1: none).
    struct Column {
        int top = 0, bottom = -1, lastSeeThrough = -1;
    };
    // The strips in texture coordinates, left to right, with a pixel more on every side for the filtering,
    // without those that hold nothing, each with the rows from which it is opaque down to the bottom (also
    // filtered). Empty when drawing the box whole is about as cheap.
    static std::vector<Texture::Strip> Of(const std::vector<Column>& columns, int height);
};

}  // namespace hh
