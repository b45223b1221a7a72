#pragma once

namespace hh {

// A rectangle of whole pixels, from the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool IsEmpty() const { return w <= 0 || h <= 0; }
    bool Contains(const PixelRect& r) const { return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h; }
};

}  // namespace hh
