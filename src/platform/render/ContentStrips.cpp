#include "platform/render/ContentStrips.h"

#include <algorithm>

namespace hh {

std::vector<Texture::Box> ContentStrips::Of(const std::vector<int>& columnTop, const std::vector<int>& columnBottom,
                                            int height) {
    const int width = static_cast<int>(columnTop.size());
    if (width < kMinimumWidth || height <= 0 || columnBottom.size() != columnTop.size()) return {};
    // The rows that the columns from..to (and the columns beside them, which filtering mixes in) hold.
    auto rowsOf = [&](int from, int to, int& top, int& bottom) {
        top = height;
        bottom = -1;
        for (int x = std::max(0, from - 1); x < std::min(width, to + 1); ++x) {
            if (columnTop[x] > columnBottom[x]) continue;
            top = std::min(top, columnTop[x]);
            bottom = std::max(bottom, columnBottom[x]);
        }
        if (bottom < 0) return false;
        top = std::max(0, top - 1);
        bottom = std::min(height, bottom + 2);  // one past the last row
        return true;
    };
    int left = 0;
    while (left < width && columnTop[left] > columnBottom[left]) ++left;
    int right = width;
    while (right > left && columnTop[right - 1] > columnBottom[right - 1]) --right;
    int boxTop = 0, boxBottom = 0;
    if (!rowsOf(left, right, boxTop, boxBottom)) return {};
    left = std::max(0, left - 1);
    right = std::min(width, right + 1);

    const int stripWidth = std::max(1, (right - left + kStrips - 1) / kStrips);
    std::vector<Texture::Box> strips;
    long long kept = 0;
    for (int x0 = left; x0 < right; x0 += stripWidth) {
        const int x1 = std::min(right, x0 + stripWidth);
        int top = 0, bottom = 0;
        if (!rowsOf(x0, x1, top, bottom)) continue;
        kept += static_cast<long long>(x1 - x0) * (bottom - top);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        strips.push_back({x0 / w, top / h, x1 / w, bottom / h});
    }
    const long long whole = static_cast<long long>(right - left) * (boxBottom - boxTop);
    if (static_cast<double>(kept) > static_cast<double>(whole) * (1.0 - kWorthwhile)) return {};
    return strips;
}

}  // namespace hh
