/*
 * Chooses how far to shrink a picture for its display scale, and does the shrinking. For picks a
 * factor for each axis and whether the result can be drawn unfiltered; Average then takes such
 * factors and merges each block of pixels into one.
 */
#include "platform/render/PictureReduction.h"

#include <algorithm>

namespace hh {

namespace {

constexpr float kMostMagnified = 1.25f;  // screen pixels a kept pixel may spread over
constexpr float kLeastForSharp = 0.9f;   // below this a picture sampled without filtering would drop detail
constexpr int kMostReduced = 8;

// Doubles the factor while the kept pixels stay small enough on screen. At scale 0.3 it goes to 2
// (0.6) and 4 (1.2), but 8 would give 2.4, so 4 is returned. A scale of zero or less gives 1.
int FactorFor(float scale) {
    int k = 1;
    while (k < kMostReduced && scale > 0.0f && scale * k * 2 <= kMostMagnified) k *= 2;
    return k;
}

bool NearOneToOne(float scale) { return scale >= kLeastForSharp && scale <= kMostMagnified; }

}  // namespace

PictureReduction PictureReduction::For(const PictureFit& fit) {
    PictureReduction r;
    r.across = FactorFor(fit.scale.x);
    r.down = FactorFor(fit.scale.y);
    // Judged after reduction: 0.3 with factor 4 shows at 1.2 and passes, while 0.7 stays unreduced
    // and is too small.
    r.sharp = fit.upright && NearOneToOne(fit.scale.x * r.across) && NearOneToOne(fit.scale.y * r.down);
    return r;
}

void PictureReduction::Average(const std::uint8_t* rgba, int width, int height, int pitch, int across, int down,
                               std::uint8_t* out, int outPitch) {
    across = std::max(across, 1);
    down = std::max(down, 1);
    // Sizes round up, so 5 pixels by 2 give 3, the last block holding one column. Every block thus
    // has a pixel, and count is never zero below.
    const int outWidth = ReducedSize(std::max(width, 0), across), outHeight = ReducedSize(std::max(height, 0), down);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            std::uint32_t sum[4] = {0, 0, 0, 0};
            std::uint32_t count = 0;
            for (int sy = y * down; sy < std::min(height, (y + 1) * down); ++sy) {
                const std::uint8_t* row = rgba + static_cast<size_t>(sy) * pitch;
                for (int sx = x * across; sx < std::min(width, (x + 1) * across); ++sx) {
                    const std::uint8_t* p = row + sx * 4;
                    // Opaque red beside clear black stays full red, with alpha 128. An 8 by 8
                    // block sums to at most 4161600, well within 32 bits.
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<std::uint32_t>(p[c]) * p[3];
                    sum[3] += p[3];
                    ++count;
                }
            }
            std::uint8_t* q = out + static_cast<size_t>(y) * outPitch + x * 4;
            // Adding half the divisor rounds to nearest; a wholly clear block has no weight to
            // divide by and becomes black.
            for (int c = 0; c < 3; ++c) q[c] = sum[3] ? static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
        }
    }
}

}  // namespace hh
