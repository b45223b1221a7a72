#pragma once
#include <vector>

namespace hh {

// What of the screen is already painted over by opaque pictures drawn later in the frame, so that what lies
// behind them is not drawn at all: the software drawing of a window pays for every pixel, even a hidden one.
// Kept as one covered stretch of rows in every pixel column. A pixel counts as covered when its centre lies
// inside an opaque box, the rule by which triangles are filled, so boxes side by side cover their seam.
class ScreenCover {
public:
    // Box in screen pixels (origin top left, y down), x0 < x1, y0 < y1.
    struct Box {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    };
    static constexpr float kNone = 1e30f;

    void Reset(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Every pixel centre inside the box will be painted opaque.
    void Add(const Box& box);
    // The pixel centres of one column from row y0 to y1 will be painted opaque (y1 kNone: to the bottom).
    void AddColumn(int column, float y0, float y1);
    // Rows of the screen, from top down to bottom (bottom kNone: to the screen's end).
    struct Rows {
        float top = kNone, bottom = kNone;
        bool Empty() const { return top >= kNone; }
    };
    // The rows covered in every column of the box (something drawn over a band across it); empty when there
    // are none.
    Rows HiddenRows(const Box& box) const;

    // A part of a picture's width, on screen, and the rows hidden there.
    struct Slab {
        float x0 = -kNone, x1 = kNone;
        Rows hidden;
    };
    // The hidden rows of a box in slabs of about `width` pixels side by side (neighbours with the same rows
    // merged), the outer ones open to the sides; appended to `out`.
    void HiddenSlabs(const Box& box, float width, std::vector<Slab>& out) const;

private:
    // Columns whose centres lie inside [x0, x1), clamped to the screen; false when none.
    bool Columns(float x0, float x1, int& first, int& last) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<float> top_;     // per column: covered from here...
    std::vector<float> bottom_;  // ...to here (top_ > bottom_: nothing covered)
};

}  // namespace hh
