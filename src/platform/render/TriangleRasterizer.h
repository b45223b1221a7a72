#pragma once
#include <cstdint>

namespace hh {

// Draws textured triangles into 32-bit pixels on the CPU, as GL draws into a window: a pixel belongs to a triangle
// when its centre lies inside, and a centre on an edge shared by two triangles to exactly one of them (the left
// one's right edge and the lower one's top edge leave it out), so that the two halves of a quad never blend their
// diagonal twice. Colours are premultiplied; textures are sampled with
// filtering (bilinear, texel centres at half pixels, edges clamped) or without. Pure memory: no window, no
// threads; callers split the target into bands of rows and draw each band on a thread of its own.
class TriangleRasterizer {
public:
    // Pixels to draw into, 32 bits each; redFirst: red in the low byte (R,G,B,A in memory), else in the third
    // (B,G,R,A in memory, as X11 windows keep them).
    struct Target {
        std::uint32_t* pixels = nullptr;
        int pitch = 0;  // pixels a row
        int width = 0, height = 0;
        bool redFirst = false;
    };
    // A texture's premultiplied texels, R,G,B,A in memory.
    struct Picture {
        const std::uint32_t* texels = nullptr;
        int pitch = 0;  // texels a row
        int width = 0, height = 0;
        bool filtered = true;
    };
    struct Corner {
        float x = 0.0f, y = 0.0f;   // pixels, origin top left, y down
        std::uint32_t color = ~0u;  // premultiplied, R,G,B,A in memory
        float u = 0.0f, v = 0.0f;   // texture coordinates 0..1
    };
    // Rows and columns drawn: the clip, and the rows of one thread. Threads take stripes of rows in turn
    // (stripe k of n: the rows whose stripeRows-row group g has g % n == k), so that each gets its share of the
    // busy lower screen.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
        int stripeRows = 1, stripe = 0, stripes = 1;
        bool HasRow(int y) const { return stripes <= 1 || (y / stripeRows) % stripes == stripe; }
        int FirstRowFrom(int y) const {  // y >= 0
            if (stripes <= 1) return y;
            const int group = y / stripeRows, ahead = (stripe - group % stripes + stripes) % stripes;
            return ahead == 0 ? y : (group + ahead) * stripeRows;
        }
        int RowAfter(int y) const {
            ++y;
            return stripes <= 1 || y % stripeRows != 0 ? y : y + (stripes - 1) * stripeRows;
        }
    };
    struct Style {
        const Picture* picture = nullptr;  // null: the corners' colours alone
        bool blend = true;                 // premultiplied "over"; false: the result replaces what is there
        bool plain = false;                // every corner colour is opaque white: texels are copied as they are
    };

    static void Fill(const Target& target, const Area& area, std::uint32_t color);
    static void Draw(const Target& target, const Area& area, const Style& style, const Corner& a, const Corner& b,
                     const Corner& c);
};

}  // namespace hh
