/*
 * Cuts a picture's visible box into vertical strips, each trimmed to the rows its columns show,
 * and gives them as texture coordinates. One helper measures the rows of the whole box and of each
 * strip, so the two areas can be compared at the end and the cutting dropped when it saves too
 * little.
 */
#include "platform/render/ContentStrips.h"

#include <algorithm>

namespace hh {

std::vector<Texture::Strip> ContentStrips::Of(const std::vector<Column>& columns, int height) {
    const int width = static_cast<int>(columns.size());
    if (width < kMinimumWidth || height <= 0) return {};
    const auto shows = [&](int x) { return columns[x].top <= columns[x].bottom; };
    // The rows that the columns from..to (and the columns beside them, which filtering mixes in) hold, and
    // the row from which they are all opaque.
    struct Rows {
        int top = 0, bottom = 0, opaque = 0;  // bottom: one past the last row
    };
    auto rowsOf = [&](int from, int to, Rows& rows) {
        int top = height, bottom = -1, seeThrough = -1;
        for (int x = std::max(0, from - 1); x < std::min(width, to + 1); ++x) {
            seeThrough = std::max(seeThrough, columns[x].lastSeeThrough);
            if (!shows(x)) continue;
            top = std::min(top, columns[x].top);
            bottom = std::max(bottom, columns[x].bottom);
        }
        if (bottom < 0) return false;
        // One row more is kept above and below for the filtering. Visible rows 40..99 give top 39
        // and bottom 101 (exclusive); a last see-through row 59 gives opaque 61, because row 60 is
        // still mixed with it.
        rows = {std::max(0, top - 1), std::min(height, bottom + 2), std::min(height, seeThrough + 2)};
        return true;
    };
    int left = 0;
    while (left < width && !shows(left)) ++left;
    int right = width;
    while (right > left && !shows(right - 1)) --right;
    Rows box;
    if (!rowsOf(left, right, box)) return {};
    left = std::max(0, left - 1);
    right = std::min(width, right + 1);

    // Rounded up, so that at most kStrips strips come out: 1000 columns give strips of 32 and a
    // last one of 8.
    const int stripWidth = std::max(1, (right - left + kStrips - 1) / kStrips);
    std::vector<Texture::Strip> strips;
    long long kept = 0;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int x0 = left; x0 < right; x0 += stripWidth) {
        const int x1 = std::min(right, x0 + stripWidth);
        Rows rows;
        if (!rowsOf(x0, x1, rows)) continue;
        kept += static_cast<long long>(x1 - x0) * (rows.bottom - rows.top);
        strips.push_back(
            {{x0 / w, rows.top / h, x1 / w, rows.bottom / h}, rows.opaque < height ? rows.opaque / h : 1.0f});
    }
    const long long whole = static_cast<long long>(right - left) * (box.bottom - box.top);
    if (static_cast<double>(kept) > static_cast<double>(whole) * (1.0 - kWorthwhile)) return {};
    return strips;
}

}  // namespace hh
