#pragma once
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/PixelRect.h"

namespace hh {

// How a picture will be shown, when its user knows it: screen pixels per picture pixel, across and down,
// whether it is only ever drawn upright (never turned), and a colour it is always drawn in. The colour is mixed
// into the pixels once when the picture is decoded, so that drawing it is a plain copy (much faster for the
// software drawing of a window than multiplying every pixel by the vertex colour each frame).
struct PictureFit {
    Vec2 scale{1.0f, 1.0f};
    bool upright = false;
    Color tint = Color::White();
    // Only this part of the picture is ever shown (a backdrop larger than the screen): its texture holds that
    // part alone, as if the file were cut to it. Empty: the whole picture.
    PixelRect part{};
};

// How a window keeps a picture whose showing is known. One shown at half its size or less is averaged down
// by a power of two, to no more than a little over one picture pixel a screen pixel (which also shimmers less
// than filtering the whole picture each frame); an upright one that then shows near one to one is sampled
// without filtering, which the software drawing of a window does much faster, with the same look.
struct PictureReduction {
    int across = 1, down = 1;
    bool sharp = false;

    bool IsNone() const { return across == 1 && down == 1 && !sharp; }
    static PictureReduction For(const PictureFit& fit);

    // Pixels of a picture this many across (or down) once reduced by `factor`.
    static int ReducedSize(int size, int factor) { return factor > 0 ? (size + factor - 1) / factor : size; }
    // Straight-alpha RGBA8 pixels, rows `pitch` bytes apart, averaged down by these factors into `out`
    // (ReducedSize on each side, rows `outPitch` apart): each block weighted by how opaque its pixels are (so
    // that the colour of clear pixels does not darken the edges), a block cut short at the right or bottom
    // averaging what it has.
    static void Average(const std::uint8_t* rgba, int width, int height, int pitch, int across, int down,
                        std::uint8_t* out, int outPitch);
};

}  // namespace hh
