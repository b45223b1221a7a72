/*
 * Records, for each pixel column, one stretch of rows painted opaque, and answers which rows are
 * hidden across a whole box. After Reset, boxes or single columns are added, and queries see only
 * what was added before them. With one stretch per column the answer may miss covered rows, but
 * does not invent any.
 */
#include "platform/render/ScreenCover.h"

#include <algorithm>
#include <cmath>

namespace hh {

void ScreenCover::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    top_.assign(width_, kNone);
    // Top above any bottom marks a column as empty.
    bottom_.assign(width_, -kNone);
}

bool ScreenCover::Columns(float x0, float x1, int& first, int& last) const {
    // Column c's centre is c + 0.5: inside when x0 <= c + 0.5 < x1.
    first = std::max(0, static_cast<int>(std::ceil(x0 - 0.5f)));
    // A box from 10 to 12 gives columns 10 and 11, and its neighbour starting at 12 begins with
    // column 12, without gap or overlap.
    last = std::min(width_ - 1, static_cast<int>(std::ceil(x1 - 0.5f)) - 1);
    return first <= last;
}

void ScreenCover::Add(const Box& box) {
    int first = 0, last = 0;
    if (box.y1 <= box.y0 || !Columns(box.x0, box.x1, first, last)) return;
    for (int c = first; c <= last; ++c) AddColumn(c, box.y0, box.y1);
}

void ScreenCover::AddColumn(int column, float y0, float y1) {
    if (column < 0 || column >= width_ || y1 <= y0) return;
    // Off the bottom of the screen counts as covered: a stretch reaching past it covers to the end.
    if (y1 >= static_cast<float>(height_)) y1 = kNone;
    float& top = top_[column];
    float& bottom = bottom_[column];
    // Rows 0..100 and 50..150 join to 0..150. With 0..100 and 200..350 the gap cannot be kept, so
    // only the taller 200..350 stays.
    if (top > bottom || y0 > bottom || y1 < top) {
        // Apart from what the column holds: keep the taller stretch.
        if (top > bottom || y1 - y0 > bottom - top) {
            top = y0;
            bottom = y1;
        }
    } else {
        top = std::min(top, y0);
        bottom = std::max(bottom, y1);
    }
}

ScreenCover::Rows ScreenCover::HiddenRows(const Box& box) const {
    int first = 0, last = 0;
    if (!Columns(box.x0, box.x1, first, last)) return {};
    // Starts as everything and is narrowed by each column: 0..100 beside 40..200 leaves 40..100.
    float top = -kNone, bottom = kNone;
    for (int c = first; c <= last; ++c) {
        top = std::max(top, top_[c]);
        bottom = std::min(bottom, bottom_[c]);
        if (top >= bottom) return {};
    }
    return {top, bottom};
}

void ScreenCover::HiddenSlabs(const Box& box, float width, std::vector<Slab>& out) const {
    const size_t start = out.size();
    const float left = std::max(box.x0, 0.0f), right = std::min(box.x1, static_cast<float>(width_));
    // Rounded down, so slabs come out no narrower than asked once there are several: 100 pixels at
    // width 40 make two of 50. At least one slab is always made, which the lines after the loop
    // rely on.
    const int count = std::max(1, static_cast<int>((right - left) / std::max(width, 1.0f)));
    for (int i = 0; i < count; ++i) {
        Slab slab;
        slab.x0 = left + (right - left) * i / count;
        slab.x1 = i + 1 == count ? right : left + (right - left) * (i + 1) / count;
        slab.hidden = HiddenRows({slab.x0, box.y0, slab.x1, box.y1});
        if (out.size() > start && out.back().hidden.top == slab.hidden.top &&
            out.back().hidden.bottom == slab.hidden.bottom)
            out.back().x1 = slab.x1;
        else out.push_back(slab);
    }
    out[start].x0 = -kNone;
    out.back().x1 = kNone;
}

}  // namespace hh
