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

    // From the first and the last row with a visible pixel in each pixel column (first > last: none), the
    // strips in texture coordinates, left to right, with a pixel more on every side for the filtering, and
    // without those that hold nothing. Empty when drawing the box whole is about as cheap.
    static std::vector<Texture::Box> Of(const std::vector<int>& columnTop, const std::vector<int>& columnBottom,
                                        int height);
};

}  // namespace hh
