/*
 * Builds the focus frame's geometry: it grows the button's rect by a margin that swings with time,
 * then has UIImage cut the sprite into nine-slice quads. Nothing is appended without a sprite and
 * a texture of real size.
 */
#include "platform/ui/FocusHighlight.h"

#include <cmath>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIMesh.h"

namespace hh {

void FocusHighlight::SetSprite(SpritePtr sprite, float border, float unitsPerPixel) {
    sprite_ = std::move(sprite);
    border_ = border < 0.0f ? 0.0f : border;
    unitsPerPixel_ = unitsPerPixel > 0.0f ? unitsPerPixel : 1.0f;
}

void FocusHighlight::Build(UIMesh& mesh, const UIRect& rect, const UIMatrix& toScreen, float seconds) const {
    if (!sprite_ || !sprite_->GetTexture()) return;
    const Texture* tex = sprite_->GetTexture().get();
    if (tex->Width() <= 0 || tex->Height() <= 0) return;
    const float breath = pulseSeconds > 0.0f ? std::sin(seconds * 6.2831853f / pulseSeconds) : 0.0f;
    // With margin 16 and pulse 4 the growth swings between 12 and 20 units, so a button 200 wide
    // gets a frame 224 to 240 wide.
    const float grow = margin + pulse * breath;
    const UIRect r{rect.x - grow, rect.y - grow, rect.width + 2.0f * grow, rect.height + 2.0f * grow};
    const PixelRect s = sprite_->Rect();
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    const float border[4] = {border_, border_, border_, border_};
    // The sprite's pixel rect is divided by the texture size to give 0..1 texture coordinates.
    UIImage::SlicedQuads(mesh, tex, {s.x / tw, s.y / th, (s.x + s.w) / tw, (s.y + s.h) / th},
                         {static_cast<float>(s.w), static_cast<float>(s.h)}, border, unitsPerPixel_, r, toScreen, tint);
}

}  // namespace hh
