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
    const float from = texture.OpaqueFrom();
    if (from >= 1.0f || texture.IsPlaceholder()) return false;
    Vec2 min, max;
    LocalBox(min, max);
    const Affine2 m = Affine2::Of(GetTransform());
    const Vec2 origin = m.Apply(min), across = m.Apply({max.x, min.y}) - origin, up = m.Apply({min.x, max.y}) - origin;
    if (across.y != 0.0f || up.x != 0.0f || across.x == 0.0f || up.y == 0.0f) return false;  // turned
    // v along the picture's height: from its bottom edge (t = 0) to its top (t = 1).
    Vec2 tl = sprite_->UvTopLeft(), br = sprite_->UvBottomRight();
    if (flipY_) std::swap(tl.y, br.y);
    const float vBottom = br.y, vTop = tl.y;
    if (vBottom == vTop) return false;
    // The part with v >= from is opaque: t on one side of tFrom.
    const float tFrom = std::clamp((from - vBottom) / (vTop - vBottom), 0.0f, 1.0f);
    const bool lowerPart = vBottom > vTop;  // v grows downwards: the opaque rows are the lower part
    const float t0 = lowerPart ? 0.0f : tFrom, t1 = lowerPart ? tFrom : 1.0f;
    if (t1 <= t0) return false;
    const Vec2 a = context.ToScreen(origin + up * t0), b = context.ToScreen(origin + across + up * t1);
    // A little inside the edges: the rasteriser rounds them to a fine grid, and the filtered edge is margin enough
    // only within half a pixel.
    constexpr float kEdge = 0.01f, kFilteredEdge = 0.5f;
    const bool screenTopIsFiltered = (up.y > 0.0f) == lowerPart;  // the boundary row lies at the box's top
    ScreenCover::Box box;
    box.x0 = std::min(a.x, b.x) + kEdge;
    box.x1 = std::max(a.x, b.x) - kEdge;
    box.y0 = std::min(a.y, b.y) + (screenTopIsFiltered && tFrom > 0.0f ? kFilteredEdge : kEdge);
    box.y1 = std::max(a.y, b.y) - (!screenTopIsFiltered && tFrom > 0.0f ? kFilteredEdge : kEdge);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return false;
    cover.Add(box);
    return true;
}

}  // namespace hh
