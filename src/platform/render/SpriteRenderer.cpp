#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Affine2.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"

namespace hh {

void SpriteRenderer::LocalBox(Vec2& min, Vec2& max) const {
    min = sprite_->LocalMin();
    max = sprite_->LocalMax();
    // Flipping mirrors about the pivot.
    if (flipX_) {
        min.x = -sprite_->LocalMax().x;
        max.x = -sprite_->LocalMin().x;
    }
    if (flipY_) {
        min.y = -sprite_->LocalMax().y;
        max.y = -sprite_->LocalMin().y;
    }
}

Vec2 SpriteRenderer::WorldSize() const {
    if (!sprite_) return {};
    const Vec2 scale = GetTransform().LossyScale();
    return {sprite_->Size().x * std::fabs(scale.x), sprite_->Size().y * std::fabs(scale.y)};
}

WorldRect SpriteRenderer::WorldBounds() const {
    if (!sprite_) return WorldRect::Around(GetTransform().Position().XY());
    Vec2 min, max;
    LocalBox(min, max);
    return Affine2::Of(GetTransform()).Bounds(min, max);
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_ || color_.a <= 0.0f) return;
    Vec2 min, max;
    LocalBox(min, max);
    const Affine2 m = Affine2::Of(GetTransform());
    const Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
    Vec2 tl = sprite_->UvTopLeft(), br = sprite_->UvBottomRight();
    if (flipX_) std::swap(tl.x, br.x);
    if (flipY_) std::swap(tl.y, br.y);
    const Vec2 uvs[4] = {{tl.x, br.y}, {br.x, br.y}, {br.x, tl.y}, {tl.x, tl.y}};
    context.Quad(sprite_->GetTexture().get(), corners, uvs, color_);
}

bool SpriteRenderer::CoverScreen(DrawContext& context, ScreenCover& cover) {
    if (!sprite_ || !sprite_->GetTexture() || color_.a < 1.0f || !context.Upright()) return false;
    const Texture& texture = *sprite_->GetTexture();
    context.Device().PrepareToDraw(texture);
    if (texture.IsPlaceholder()) return false;
    Vec2 min, max;
    LocalBox(min, max);
    const Affine2 m = Affine2::Of(GetTransform());
    const Vec2 origin = m.Apply(min), across = m.Apply({max.x, min.y}) - origin, up = m.Apply({min.x, max.y}) - origin;
    if (across.y != 0.0f || up.x != 0.0f || across.x == 0.0f || up.y == 0.0f) return false;  // turned
    // u across the picture's width from its left edge (s = 0) to its right (s = 1); v along its height from its
    // bottom edge (t = 0) to its top (t = 1).
    Vec2 tl = sprite_->UvTopLeft(), br = sprite_->UvBottomRight();
    if (flipX_) std::swap(tl.x, br.x);
    if (flipY_) std::swap(tl.y, br.y);
    const float vBottom = br.y, vTop = tl.y;
    if (vBottom == vTop || tl.x == br.x) return false;
    const bool lowerPart = vBottom > vTop;  // v grows downwards: the opaque rows are the lower part
    const bool screenTopIsFiltered = (up.y > 0.0f) == lowerPart;  // the boundary row lies at the box's top
    // Covers the part between u0 and u1 that is opaque from v `from` on.
    auto coverRows = [&](float u0, float u1, float from) {
        if (from >= 1.0f) return false;
        const float sa = std::clamp((u0 - tl.x) / (br.x - tl.x), 0.0f, 1.0f),
                    sb = std::clamp((u1 - tl.x) / (br.x - tl.x), 0.0f, 1.0f);
        // The part with v >= from is opaque: t on one side of tFrom.
        const float tFrom = std::clamp((from - vBottom) / (vTop - vBottom), 0.0f, 1.0f);
        const float t0 = lowerPart ? 0.0f : tFrom, t1 = lowerPart ? tFrom : 1.0f;
        if (t1 <= t0 || sa == sb) return false;
        const Vec2 a = context.ToScreen(origin + across * sa + up * t0),
                   b = context.ToScreen(origin + across * sb + up * t1);
        // A little inside the edges: the rasteriser rounds them to a fine grid, and the filtered edge is margin
        // enough only within half a pixel.
        constexpr float kEdge = 0.01f, kFilteredEdge = 0.5f;
        ScreenCover::Box box;
        box.x0 = std::min(a.x, b.x) + kEdge;
        box.x1 = std::max(a.x, b.x) - kEdge;
        box.y0 = std::min(a.y, b.y) + (screenTopIsFiltered && tFrom > 0.0f ? kFilteredEdge : kEdge);
        box.y1 = std::max(a.y, b.y) - (!screenTopIsFiltered && tFrom > 0.0f ? kFilteredEdge : kEdge);
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return false;
        cover.Add(box);
        return true;
    };
    // A picture drawn in strips is opaque from each strip's own line down, mostly higher than the whole's.
    if (texture.ContentStrips().empty()) return coverRows(0.0f, 1.0f, texture.OpaqueFrom());
    bool any = false;
    for (const Texture::Strip& strip : texture.ContentStrips())
        any = coverRows(strip.box.u0, strip.box.u1, strip.opaqueFrom) || any;
    return any;
}

}  // namespace hh
