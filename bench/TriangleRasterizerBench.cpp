/*
 * Times a software triangle rasterizer on a 1280 by 720 buffer in memory, with no window. Three
 * cases run: an opaque picture over the whole screen, 300 blended sprites, and a plain fill. The
 * first two go through one helper that splits a turned square into two triangles; pictures and
 * buffers are made before the timed loop, so only drawing is measured. Each case reports pixels as
 * its items, so the rates can be compared.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/TriangleRasterizer.h"

namespace hh {
namespace {

using Corner = TriangleRasterizer::Corner;

constexpr int kWidth = 1280, kHeight = 720;

// A picture of premultiplied texels: a disc of opaque colour in a clear square, soft at its rim, as the
// game's sprites are (see-through around, opaque inside).
std::vector<std::uint32_t> Disc(int side) {
    std::vector<std::uint32_t> texels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x - side / 2.0f, dy = y - side / 2.0f, r = std::sqrt(dx * dx + dy * dy) / (side / 2.0f);
            // Alpha stays full out to three quarters of the radius, then falls to zero at the rim:
            // for side 64 that is opaque to 24 texels and clear from 32.
            const auto a = static_cast<std::uint32_t>(std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f) * 255.0f);
            // Premultiplied means no colour channel may exceed alpha, so each is a fraction of it:
            // alpha 255 gives 191, 127 and 255.
            texels[static_cast<size_t>(y) * side + x] = a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | a;
        }
    return texels;
}

void Quad(const TriangleRasterizer::Target& target, const TriangleRasterizer::Style& style, float x, float y,
          float size, float turn) {
    Corner c[4];
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const float px = u[i] * size, py = v[i] * size;
        // The turn is about the square's first corner at (x, y), not its centre, so a turned
        // sprite can reach left of or above that point.
        c[i] = {x + px * std::cos(turn) - py * std::sin(turn), y + px * std::sin(turn) + py * std::cos(turn), ~0u, u[i],
                v[i]};
    }
    const TriangleRasterizer::Area area{0, 0, kWidth, kHeight};
    TriangleRasterizer::Draw(target, area, style, c[0], c[1], c[2]);
    // Shares the diagonal from corner 0 to corner 2 with the first triangle, so the two cover the
    // square.
    TriangleRasterizer::Draw(target, area, style, c[0], c[2], c[3]);
}

// The whole screen from an opaque picture, upright, unfiltered (a backdrop): range(0) is the picture's
// width in pixels of a screen's 1280 (1280: one texel a pixel).
void BM_UprightOpaqueScreen(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> texels(static_cast<size_t>(side) * side, 0xff336699u);
    const TriangleRasterizer::Picture picture{texels.data(), side, side, side, false};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    const TriangleRasterizer::Target target{pixels.data(), kWidth, kWidth, kHeight, false};
    const TriangleRasterizer::Style style{&picture, false, true};
    for (auto _ : state) {
        // The square is 1280 high too; the area cuts it at 720 rows, which is why the items count
        // only kHeight.
        Quad(target, style, 0, 0, kWidth, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_UprightOpaqueScreen)->Arg(1280)->Arg(1100);

// 300 sprites of 96 pixels, filtered and blended, upright or turned (range(0) 1): about 2.8 screens of pixels.
void BM_BlendedSprites(benchmark::State& state) {
    const bool turned = state.range(0) != 0;
    const std::vector<std::uint32_t> texels = Disc(64);
    const TriangleRasterizer::Picture picture{texels.data(), 64, 64, 64, true};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0xff204060u);
    const TriangleRasterizer::Target target{pixels.data(), kWidth, kWidth, kHeight, false};
    const TriangleRasterizer::Style style{&picture, true, true};
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i)
            Quad(target, style, static_cast<float>((i * 97) % 1180) + 0.3f, static_cast<float>((i * 61) % 620) + 0.6f,
                 96, turned ? 0.1f * i : 0.0f);
        benchmark::DoNotOptimize(pixels.data());
    }
    // The 64-bit iteration count comes first, so the whole product is worked out in 64 bits.
    state.SetItemsProcessed(state.iterations() * 300 * 96 * 96);
}
BENCHMARK(BM_BlendedSprites)->Arg(0)->Arg(1);

void BM_Clear(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    const TriangleRasterizer::Target target{pixels.data(), kWidth, kWidth, kHeight, false};
    for (auto _ : state) {
        TriangleRasterizer::Fill(target, {0, 0, kWidth, kHeight}, 0xff112233u);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Clear);

}  // namespace
}  // namespace hh
