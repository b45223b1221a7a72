#include "platform/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hh {

namespace {

using u32 = std::uint32_t;

// R,G,B,A in memory (red low) to and from B,G,R,A (red in the third byte): the red and blue bytes swap.
inline u32 SwapRedBlue(u32 p) { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); }

// x / 255 rounded, for x up to 255 * 255, in each of the two 16-bit halves of a word.
inline u32 DivideBy255Pairs(u32 x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline u32 Lerp(u32 a, u32 b, u32 w) {  // w 0..255 (of 256), each byte of a and b, rounded
    const u32 rb = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w + 0x00800080u) >> 8) & 0x00ff00ffu;
    const u32 ag = ((((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w + 0x00800080u) >> 8) &
                   0x00ff00ffu;
    return rb | (ag << 8);
}

// The four texels around a point mixed by its fractions (0..255 of 256), as Lerp across and then down does:
// texels x and x + 1 of both rows, which must both lie inside the picture.
inline u32 Bilinear(const u32* top, const u32* bottom, std::ptrdiff_t x, u32 wx, u32 wy) {
#if defined(__SSE2__)
    // Each channel a 16-bit lane: the two texels of a row side by side, mixed in one multiply.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const auto across = [&](const u32* row) {
        const __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero);
        const short l = static_cast<short>(256 - wx), r = static_cast<short>(wx);
        const __m128i mixed = _mm_mullo_epi16(pair, _mm_set_epi16(r, r, r, r, l, l, l, l));
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), half), 8);
    };
    const __m128i up = _mm_mullo_epi16(across(top), _mm_set1_epi16(static_cast<short>(256 - wy)));
    const __m128i down = _mm_mullo_epi16(across(bottom), _mm_set1_epi16(static_cast<short>(wy)));
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(up, down), half), 8);
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
#else
    return Lerp(Lerp(top[x], top[x + 1], wx), Lerp(bottom[x], bottom[x + 1], wx), wy);
#endif
}

// Each byte of p times the matching byte of c, over 255.
inline u32 Modulate(u32 p, u32 c) {
    u32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const u32 x = ((p >> shift) & 0xffu) * ((c >> shift) & 0xffu) + 128;
        out |= ((x + (x >> 8)) >> 8) << shift;
    }
    return out;
}

// Premultiplied "over": src + dst * (1 - src alpha), each byte kept within 255.
inline u32 Over(u32 src, u32 dst) {
    const u32 keep = 255 - (src >> 24);
    if (keep == 0) return src;
    const u32 rb = (src & 0x00ff00ffu) + DivideBy255Pairs((dst & 0x00ff00ffu) * keep);
    const u32 ag = ((src >> 8) & 0x00ff00ffu) + DivideBy255Pairs(((dst >> 8) & 0x00ff00ffu) * keep);
    const auto saturate = [](u32 x) {
        const u32 over = x & 0x01000100u;
        return (x | (over - (over >> 8))) & 0x00ff00ffu;
    };
    return saturate(rb) | (saturate(ag) << 8);
}

enum class Sampling { kNone, kNearest, kFiltered };
enum class Tint { kNone, kConstant, kVarying };

// One edge's line, computed from its two ends in one fixed order, so that the two triangles sharing it find the
// very same crossing on every row.
struct EdgeLine {
    double topX = 0, topY = 0, slope = 0;  // x = topX + (y - topY) * slope
    bool horizontal = false;
    bool insideRight = false;  // the triangle lies right of it (x >= crossing); else left (x < crossing)
    // A horizontal edge: the triangle lies below it. A centre on it goes to the triangle above, as GL's rule
    // (top and left edges are inside) reads in GL's window rows, which count upwards.
    bool insideBelow = false;

    EdgeLine(const TriangleRasterizer::Corner& p0, const TriangleRasterizer::Corner& p1,
             const TriangleRasterizer::Corner& other) {
        const bool swap = p0.y > p1.y || (p0.y == p1.y && p0.x > p1.x);
        const TriangleRasterizer::Corner& top = swap ? p1 : p0;
        const TriangleRasterizer::Corner& bottom = swap ? p0 : p1;
        topX = top.x;
        topY = top.y;
        horizontal = top.y == bottom.y;
        if (horizontal) {
            insideBelow = other.y > top.y;
            return;
        }
        slope = (static_cast<double>(bottom.x) - top.x) / (static_cast<double>(bottom.y) - top.y);
        const double crossingAtOther = topX + (other.y - topY) * slope;
        insideRight = other.x > crossingAtOther;
    }
};

struct Plane {  // an attribute over the triangle: a + dx x + dy y
    double a = 0, dx = 0, dy = 0;
    double At(double x, double y) const { return a + dx * x + dy * y; }
};

Plane PlaneOf(const TriangleRasterizer::Corner& p0, const TriangleRasterizer::Corner& p1,
              const TriangleRasterizer::Corner& p2, double v0, double v1, double v2, double det) {
    const double x1 = p1.x - p0.x, y1 = p1.y - p0.y, x2 = p2.x - p0.x, y2 = p2.y - p0.y;
    Plane plane;
    plane.dx = ((v1 - v0) * y2 - (v2 - v0) * y1) / det;
    plane.dy = ((v2 - v0) * x1 - (v1 - v0) * x2) / det;
    plane.a = v0 - plane.dx * p0.x - plane.dy * p0.y;
    return plane;
}

// The plane's values at the corners and its steps stay well inside what 16.16 steps over a row can hold.
bool Tame(const Plane& p, const TriangleRasterizer::Corner& a, const TriangleRasterizer::Corner& b,
          const TriangleRasterizer::Corner& c) {
    constexpr double kFar = 1e7, kSteep = 1e9;
    const auto near = [&](double v) { return std::isfinite(v) && std::abs(v) < kFar; };
    return near(p.At(a.x, a.y)) && near(p.At(b.x, b.y)) && near(p.At(c.x, c.y)) && std::abs(p.dx) < kSteep &&
           std::abs(p.dy) < kSteep;
}

inline double Channel(u32 c, int i) { return static_cast<double>((c >> (8 * i)) & 0xffu); }

struct RowSetup {
    const TriangleRasterizer::Picture* picture;
    Plane s, t;        // texel coordinates, 16.16 steps are taken along a row
    Plane channel[4];  // varying tint
    u32 color;         // constant tint
};

// 16.16 fixed point, rounded (floor by hand: the library's rounding is a call per span).
inline std::int64_t Fixed(double v) {
    const double f = v * 65536.0 + 0.5;
    const auto i = static_cast<std::int64_t>(f);
    return i - (f < static_cast<double>(i));
}

template <bool Blend, bool RedFirst>
inline void Put(u32& dst, u32 p) {
    if constexpr (!RedFirst) p = SwapRedBlue(p);
    if constexpr (Blend) {
        if (p == 0) return;  // a clear texel adds nothing
        dst = (p >> 24) == 255 ? p : Over(p, dst);
    } else {
        dst = p;
    }
}

template <Sampling S, Tint T, bool Blend, bool RedFirst>
void DrawSpan(const RowSetup& setup, u32* row, int x0, int x1, double yc) {
    const TriangleRasterizer::Picture* pic = setup.picture;
    const double xc = x0 + 0.5;
    std::int64_t s = 0, t = 0, ds = 0, dt = 0;
    if constexpr (S != Sampling::kNone) {
        s = Fixed(setup.s.At(xc, yc));
        t = Fixed(setup.t.At(xc, yc));
        ds = Fixed(setup.s.dx);
        dt = Fixed(setup.t.dx);
    }
    const int maxX = pic ? pic->width - 1 : 0, maxY = pic ? pic->height - 1 : 0;
    // Upright pictures, the most pixels of a frame: one row of texels (two when filtered) for the whole span.
    if constexpr (T == Tint::kNone && S == Sampling::kNearest) {
        if (dt == 0) {
            const u32* texels = pic->texels +
                                static_cast<std::ptrdiff_t>(std::clamp(static_cast<int>(t >> 16), 0, maxY)) *
                                    pic->pitch;
            const std::int64_t first = s >> 16, last = (s + ds * (x1 - 1 - x0)) >> 16;
            if (ds == 65536 && first >= 0 && last <= maxX) {  // one to one: a copy
                const u32* from = texels + first;
                for (int x = x0; x < x1; ++x) Put<Blend, RedFirst>(row[x], from[x - x0]);
                return;
            }
            if (std::min(first, last) >= 0 && std::max(first, last) <= maxX) {  // inside: no clamping
                for (int x = x0; x < x1; ++x, s += ds) Put<Blend, RedFirst>(row[x], texels[s >> 16]);
                return;
            }
            for (int x = x0; x < x1; ++x, s += ds)
                Put<Blend, RedFirst>(row[x], texels[std::clamp(static_cast<int>(s >> 16), 0, maxX)]);
            return;
        }
    }
    if constexpr (T == Tint::kNone && S == Sampling::kFiltered) {
        if (dt == 0) {
            const int sy = static_cast<int>(t >> 16);
            const u32 wy = static_cast<u32>((t >> 8) & 0xff);
            const u32* ra = pic->texels + static_cast<std::ptrdiff_t>(std::clamp(sy, 0, maxY)) * pic->pitch;
            const u32* rb = pic->texels + static_cast<std::ptrdiff_t>(std::clamp(sy + 1, 0, maxY)) * pic->pitch;
            for (int x = x0; x < x1; ++x, s += ds) {
                const std::int64_t sx = s >> 16;
                const u32 wx = static_cast<u32>((s >> 8) & 0xff);
                if (sx >= 0 && sx < maxX) {  // a picture's inside: no clamping
                    Put<Blend, RedFirst>(row[x], Bilinear(ra, rb, sx, wx, wy));
                } else {  // its edge columns, mixed with themselves
                    const int xa = static_cast<int>(std::clamp<std::int64_t>(sx, 0, maxX));
                    const int xb = static_cast<int>(std::clamp<std::int64_t>(sx + 1, 0, maxX));
                    Put<Blend, RedFirst>(row[x], Lerp(Lerp(ra[xa], ra[xb], wx), Lerp(rb[xa], rb[xb], wx), wy));
                }
            }
            return;
        }
    }
    double c[4] = {}, dc[4] = {};
    if constexpr (T == Tint::kVarying) {
        for (int i = 0; i < 4; ++i) {
            c[i] = setup.channel[i].At(xc, yc);
            dc[i] = setup.channel[i].dx;
        }
    }
    for (int x = x0; x < x1; ++x, s += ds, t += dt) {
        u32 p = 0xffffffffu;
        if constexpr (S == Sampling::kNearest) {
            const int tx = std::clamp(static_cast<int>(s >> 16), 0, maxX);
            const int ty = std::clamp(static_cast<int>(t >> 16), 0, maxY);
            p = pic->texels[static_cast<std::ptrdiff_t>(ty) * pic->pitch + tx];
        } else if constexpr (S == Sampling::kFiltered) {
            const int sx = static_cast<int>(s >> 16), sy = static_cast<int>(t >> 16);
            const u32 wx = static_cast<u32>((s >> 8) & 0xff), wy = static_cast<u32>((t >> 8) & 0xff);
            if (sx >= 0 && sx < maxX && sy >= 0 && sy < maxY) {
                const u32* ra = pic->texels + static_cast<std::ptrdiff_t>(sy) * pic->pitch;
                p = Bilinear(ra, ra + pic->pitch, sx, wx, wy);
            } else {  // at the edge: clamped
                const int xa = std::clamp(sx, 0, maxX), xb = std::clamp(sx + 1, 0, maxX);
                const u32* ra = pic->texels + static_cast<std::ptrdiff_t>(std::clamp(sy, 0, maxY)) * pic->pitch;
                const u32* rb = pic->texels + static_cast<std::ptrdiff_t>(std::clamp(sy + 1, 0, maxY)) * pic->pitch;
                p = Lerp(Lerp(ra[xa], ra[xb], wx), Lerp(rb[xa], rb[xb], wx), wy);
            }
        }
        if constexpr (T == Tint::kConstant) {
            p = Modulate(p, setup.color);
        } else if constexpr (T == Tint::kVarying) {
            u32 tint = 0;
            for (int i = 0; i < 4; ++i) {
                tint |= static_cast<u32>(std::clamp(c[i] + 0.5, 0.0, 255.0)) << (8 * i);
                c[i] += dc[i];
            }
            p = Modulate(p, tint);
        }
        Put<Blend, RedFirst>(row[x], p);
    }
}

using SpanFunction = void (*)(const RowSetup&, u32*, int, int, double);

template <Sampling S, Tint T>
SpanFunction PickSpan(bool blend, bool redFirst) {
    if (blend) return redFirst ? DrawSpan<S, T, true, true> : DrawSpan<S, T, true, false>;
    return redFirst ? DrawSpan<S, T, false, true> : DrawSpan<S, T, false, false>;
}

template <Sampling S>
SpanFunction PickSpan(Tint tint, bool blend, bool redFirst) {
    switch (tint) {
        case Tint::kNone: return PickSpan<S, Tint::kNone>(blend, redFirst);
        case Tint::kConstant: return PickSpan<S, Tint::kConstant>(blend, redFirst);
        default: return PickSpan<S, Tint::kVarying>(blend, redFirst);
    }
}

SpanFunction PickSpan(Sampling sampling, Tint tint, bool blend, bool redFirst) {
    switch (sampling) {
        case Sampling::kNone: return PickSpan<Sampling::kNone>(tint, blend, redFirst);
        case Sampling::kNearest: return PickSpan<Sampling::kNearest>(tint, blend, redFirst);
        default: return PickSpan<Sampling::kFiltered>(tint, blend, redFirst);
    }
}

// First pixel whose centre lies at or right of x (ceil by hand, as Fixed rounds).
inline int FirstCentreFrom(double x) {
    const double f = std::clamp(x, -1e8, 1e8) - 0.5;
    const auto i = static_cast<int>(f);
    return i + (f > static_cast<double>(i));
}

}  // namespace

void TriangleRasterizer::Fill(const Target& target, const Area& area, std::uint32_t color) {
    const u32 value = target.redFirst ? color : SwapRedBlue(color);
    const int x0 = std::max(area.x0, 0), x1 = std::min(area.x1, target.width);
    const int y0 = std::max(area.y0, 0), y1 = std::min(area.y1, target.height);
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y)
        if (area.HasRow(y))
            std::fill(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0,
                      target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x1, value);
}

void TriangleRasterizer::Draw(const Target& target, const Area& area, const Style& style, const Corner& a,
                              const Corner& b, const Corner& c) {
    const double det = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
    if (det == 0.0 || !std::isfinite(det)) return;
    const int clipX0 = std::max(area.x0, 0), clipX1 = std::min(area.x1, target.width);
    const int clipY0 = std::max(area.y0, 0), clipY1 = std::min(area.y1, target.height);
    const double top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    const int rowFrom = std::max(clipY0, FirstCentreFrom(top)), rowTo = std::min(clipY1, FirstCentreFrom(bottom) + 1);
    if (rowFrom >= rowTo || clipX0 >= clipX1) return;

    const Picture* picture = style.picture && style.picture->texels && style.picture->width > 0 &&
                                     style.picture->height > 0
                                 ? style.picture
                                 : nullptr;
    RowSetup setup{picture, {}, {}, {}, a.color};
    Sampling sampling = Sampling::kNone;
    if (picture) {
        sampling = picture->filtered ? Sampling::kFiltered : Sampling::kNearest;
        // Texel space: filtering mixes the four texels around a point, whose centres sit at half texels.
        const double shift = picture->filtered ? 0.5 : 0.0;
        const double w = picture->width, h = picture->height;
        setup.s = PlaneOf(a, b, c, a.u * w - shift, b.u * w - shift, c.u * w - shift, det);
        setup.t = PlaneOf(a, b, c, a.v * h - shift, b.v * h - shift, c.v * h - shift, det);
        // Texture coordinates that are not numbers, or so far out (or changing so fast) that the fixed-point
        // steps along a row could overflow, draw nothing rather than wrong texels.
        if (!Tame(setup.s, a, b, c) || !Tame(setup.t, a, b, c)) return;
    }
    Tint tint = Tint::kNone;
    if (!style.plain || !picture) {
        if (a.color == b.color && a.color == c.color) {
            tint = a.color == 0xffffffffu && picture ? Tint::kNone : Tint::kConstant;
        } else {
            tint = Tint::kVarying;
            for (int i = 0; i < 4; ++i) {
                setup.channel[i] = PlaneOf(a, b, c, Channel(a.color, i), Channel(b.color, i), Channel(c.color, i), det);
                if (!Tame(setup.channel[i], a, b, c)) tint = Tint::kConstant;  // a sliver: its first corner's colour
            }
        }
    }
    if (tint == Tint::kConstant && a.color == 0 && style.blend) return;  // nothing to add
    const SpanFunction span = PickSpan(sampling, tint, style.blend, target.redFirst);

    // A horizontal edge bounds the rows; the others bound each row's span from the left or the right.
    const EdgeLine edges[3] = {EdgeLine(a, b, c), EdgeLine(b, c, a), EdgeLine(c, a, b)};
    const EdgeLine* lefts[3];
    const EdgeLine* rights[3];
    int leftCount = 0, rightCount = 0, firstRow = rowFrom, endRow = rowTo;
    for (const EdgeLine& e : edges) {
        if (e.horizontal) {
            // Rows whose centre lies below it (yc > y) or on it or above (yc <= y): y - 0.5 is exact.
            const int lastAbove = static_cast<int>(std::floor(std::clamp(e.topY - 0.5, -1e8, 1e8)));
            if (e.insideBelow) firstRow = std::max(firstRow, lastAbove + 1);
            else endRow = std::min(endRow, lastAbove + 1);
        } else {
            (e.insideRight ? lefts[leftCount++] : rights[rightCount++]) = &e;
        }
    }
    for (int y = area.FirstRowFrom(firstRow); y < endRow; y = area.RowAfter(y)) {
        const double yc = y + 0.5;
        int from = clipX0, to = clipX1;
        for (int i = 0; i < leftCount; ++i)
            from = std::max(from, FirstCentreFrom(lefts[i]->topX + (yc - lefts[i]->topY) * lefts[i]->slope));
        for (int i = 0; i < rightCount; ++i)
            to = std::min(to, FirstCentreFrom(rights[i]->topX + (yc - rights[i]->topY) * rights[i]->slope));
        if (from >= to) continue;
        span(setup, target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, from, to, yc);
    }
}

}  // namespace hh
