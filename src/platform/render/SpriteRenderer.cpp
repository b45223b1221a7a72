#include "platform/render/SpriteRenderer.h"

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

}  // namespace hh
