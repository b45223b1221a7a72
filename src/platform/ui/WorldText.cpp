/*
 * Lays out tagged text in world units around the object's pivot and draws it through the object's
 * transform. Setters that move letters raise a generation number, and Layout rebuilds when that
 * number or the zoom has changed enough. Draw and WorldBounds share this cached layout and the
 * same top-left corner, so the bounds follow the lines as drawn. Fonts and inline pictures come
 * from the interface text class, so both kinds of text use the same ones.
 */
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Affine2.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/UIText.h"

namespace hh {
namespace {
// Centre and radius are already in world space here, so no matrix is applied. The 60 vertices go
// out in one call.
void Disc(DrawContext& ctx, Vec2 centre, float radius, Color color) {
    constexpr int kSegments = 20;
    std::vector<Vertex> v;
    v.reserve(kSegments * 3);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
        v.push_back({centre, color, {}});
        v.push_back({centre + Vec2{std::cos(a0), std::sin(a0)} * radius, color, {}});
        v.push_back({centre + Vec2{std::cos(a1), std::sin(a1)} * radius, color, {}});
    }
    ctx.Triangles(nullptr, v);
}
}  // namespace

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++generation_;
}

void WorldText::SetFontSize(float worldUnits) {
    // Zero, negative and non-finite sizes all become 0.5.
    fontSize_ = std::isfinite(worldUnits) && worldUnits > 0.0f ? worldUnits : 0.5f;
    ++generation_;
}

void WorldText::SetBold(bool bold) {
    bold_ = bold;
    ++generation_;
}

void WorldText::SetAlignment(TextAlignH h, TextAlignV v) {
    alignH_ = h;
    alignV_ = v;
    ++generation_;
}

void WorldText::SetBox(Vec2 size, Vec2 pivot) {
    // A negative side becomes 0, which means no box in that direction. NaN also becomes 0, because
    // max returns its first argument when the comparison fails.
    box_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    pivot_ = pivot;
    ++generation_;
}

// The generation stays as it is, since an outline changes no letter's place.
void WorldText::SetOutline(Color color, float worldUnits) {
    outlineColor_ = color;
    outlineWidth_ = std::isfinite(worldUnits) ? std::max(0.0f, worldUnits) : 0.0f;
}

const RichTextLayout& WorldText::Layout(float ppu) const {
    ppu = ppu > 0.0f ? ppu : 1.0f;
    // Fonts come in whole pixel sizes; a small change of zoom keeps the layout.
    if (layoutGeneration_ == generation_ && std::fabs(ppu - layoutPpu_) <= layoutPpu_ * 0.02f) return layout_;
    RichTextSettings s;
    s.fontSize = fontSize_;
    s.bold = bold_;
    s.alignH = alignH_;
    s.alignV = alignV_;
    s.width = box_.x;
    s.height = box_.y;
    s.wrap = box_.x > 0.0f;
    s.pixelsPerUnit = ppu;
    layout_ = RichText::Layout(RichText::Parse(text_), s, UIText::GetFontSource());
    layoutPpu_ = ppu;
    layoutGeneration_ = generation_;
    return layout_;
}

// The corner relative to the object, with y up. A 4 by 2 box with its pivot in the middle gives
// (-2, 1); a box of zero size gives (0, 0) whatever the pivot.
Vec2 WorldText::TopLeft() const { return {-pivot_.x * box_.x, (1.0f - pivot_.y) * box_.y}; }

WorldRect WorldText::WorldBounds() const {
    // Before the first draw the zoom is unknown; a typical one gives nearly the same box.
    const RichTextLayout& l = Layout(layoutPpu_ > 0.0f ? layoutPpu_ : 64.0f);
    const Vec2 tl = TopLeft();
    // Starts inside out so that the first line sets all four sides. Without lines it would stay
    // that way, so the check after the loop turns it into a single point.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const RichTextLine& line : l.lines) {
        // The share of the free width that lies left of the line. In a box 4 wide, a centred line
        // of 3 starts at 0.5; in a box of zero width it starts at -1.5 and so straddles the pivot.
        const float dx = (box_.x - line.width) * (alignH_ == TextAlignH::Left     ? 0.0f
                                                  : alignH_ == TextAlignH::Center ? 0.5f
                                                                                  : 1.0f);
        lo = {std::min(lo.x, tl.x + dx), std::min(lo.y, tl.y - line.top - line.height)};
        hi = {std::max(hi.x, tl.x + dx + line.width), std::max(hi.y, tl.y - line.top)};
    }
    if (l.lines.empty()) lo = hi = Vec2{};
    return Affine2::Of(GetTransform()).Bounds(lo, hi);
}

void WorldText::Draw(DrawContext& ctx) {
    if (color_.a <= 0.0f || text_.empty()) return;
    const Affine2 m = Affine2::Of(GetTransform());
    // The square root of the area scale gives one factor for uneven scaling: axes of length 2 and
    // 8 at right angles give 4. The absolute value covers mirrored objects. A scale near zero
    // counts as 1 below, so the font is not asked for at almost no pixels.
    const float scale = std::sqrt(std::fabs(Vec2::Cross(m.axisX, m.axisY)));
    const RichTextLayout& l = Layout(ctx.PixelsPerUnit() * (scale > 1e-4f ? scale : 1.0f));
    const Vec2 tl = TopLeft();
    auto quad = [&](const RichGlyph& g, Vec2 offset, Color color) {
        const Glyph* fresh = g.font ? &g.font->GetGlyph(g.code) : nullptr;
        const Texture* tex = fresh ? fresh->texture : g.texture;
        if (!tex || g.srcW <= 0 || g.srcH <= 0 || tex->Width() <= 0 || tex->Height() <= 0) return;
        const int srcX = fresh ? fresh->srcX : g.srcX, srcY = fresh ? fresh->srcY : g.srcY;
        const float x0 = tl.x + g.x + offset.x, x1 = x0 + g.w;
        // The layout's y runs down and the world's runs up, so the glyph's y is subtracted while
        // the outline's offset is added.
        const float y1 = tl.y - g.y + offset.y, y0 = y1 - g.h;
        const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
        const Vec2 uv[4] = {{srcX / tw, (srcY + g.srcH) / th},
                            {(srcX + g.srcW) / tw, (srcY + g.srcH) / th},
                            {(srcX + g.srcW) / tw, srcY / th},
                            {srcX / tw, srcY / th}};
        ctx.Quad(tex, p, uv, color);
    };
    // The outline of the whole text goes down before any fill, so it cannot cover a neighbouring
    // letter. Inline pictures get none.
    if (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f) {
        const Color c = outlineColor_.WithAlpha(outlineColor_.a * color_.a);
        for (const Vec2& d : UIText::kOutlineDirections)
            for (const RichGlyph& g : l.glyphs)
                if (g.sprite < 0) quad(g, d * outlineWidth_, c);
    }
    for (const RichGlyph& g : l.glyphs) {
        if (g.sprite < 0) {
            // A tag's colour replaces the text's own but is still multiplied by its alpha, so
            // fading the text fades coloured parts as well.
            quad(g, {}, g.hasColor ? g.color.WithAlpha(g.color.a * color_.a) : color_);
            continue;
        }
        const float x0 = tl.x + g.x, x1 = x0 + g.w;
        const float y1 = tl.y - g.y, y0 = y1 - g.h;
        PixelRect s;
        if (const Texture* tex = UIText::InlineSpriteTexture(g.sprite, s)) {
            const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
            const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
            const Vec2 uv[4] = {{s.x / tw, (s.y + s.h) / th},
                                {(s.x + s.w) / tw, (s.y + s.h) / th},
                                {(s.x + s.w) / tw, s.y / th},
                                {s.x / tw, s.y / th}};
            ctx.Quad(tex, p, uv, Color::White().WithAlpha(color_.a));
        } else {
            // Only the centre goes through the matrix. The radius uses the averaged scale, so the
            // coin stays round when the object is stretched unevenly.
            const Vec2 c = m.Apply({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f});
            const float r = g.w * 0.5f * scale;
            Disc(ctx, c, r, Color::Hex(0x7a4a00, color_.a));
            Disc(ctx, c, r * 0.82f, Color::Hex(0xf2b705, color_.a));
        }
    }
}

}  // namespace hh
