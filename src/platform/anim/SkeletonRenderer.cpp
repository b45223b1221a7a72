/*
 * Draws a skeleton's slots as quads and measures their box in the world, posing the bones only
 * when something needs them. Advance moves the clock and marks both pose and box as stale; the
 * next call that looks at the skeleton poses it once. Code that may move a slot's corners has to
 * clear boundsKnown_, or WorldBounds returns an old box. Pictures are loaded on first use and
 * again after the skin changes.
 */
#include "platform/anim/SkeletonRenderer.h"

#include <algorithm>

#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"
#include "platform/files/Resources.h"

namespace hh {

SkeletonRenderer::SkeletonRenderer(SkeletonDataPtr data) : skeleton_(std::move(data)) {
    // Draw indexes this list by slot without a range check, so it needs one entry per slot.
    hidden_.assign(skeleton_.Data().Slots().size(), false);
}

std::vector<std::string> SkeletonRenderer::Advance(float dt) {
    // Events come from the clock, not the pose, so they are returned even if the skeleton is never
    // posed.
    std::vector<std::string> events = state_.Update(dt);
    posed_ = false;
    boundsKnown_ = false;
    return events;
}

void SkeletonRenderer::Pose() const {
    if (posed_) return;
    posed_ = true;
    state_.Apply(skeleton_);
}

bool SkeletonRenderer::SetSkin(const std::string& name) {
    boundsKnown_ = false;
    return skeleton_.SetSkin(name);
}

void SkeletonRenderer::SetSlotVisible(int slot, bool visible) {
    // Other indices are ignored, including the -1 of a failed FindSlot. WorldBounds still counts a
    // hidden slot.
    if (slot >= 0 && slot < static_cast<int>(hidden_.size())) hidden_[slot] = !visible;
}

void SkeletonRenderer::LoadPictures() {
    if (loaded_ && loadedSkin_ == skeleton_.Skin()) return;
    loaded_ = true;
    loadedSkin_ = skeleton_.Skin();
    // Clearing first keeps the old skin's picture from showing where the new skin has none.
    sprites_.assign(skeleton_.Data().Slots().size(), nullptr);
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const std::string path = skeleton_.SlotPicture(static_cast<int>(i));
        // A missing picture is drawn as a box rather than the engine's placeholder.
        if (Resources::Exists("sprites/" + path)) sprites_[i] = Sprite::Load(path);
    }
}

const SpritePtr& SkeletonRenderer::SlotSprite(int slot) {
    LoadPictures();
    return sprites_[slot];
}

Color SkeletonRenderer::BoxColor(int slot) {
    // Muted greens and greys, different for neighbouring parts.
    static const Color palette[] = {{0.45f, 0.6f, 0.35f, 1},
                                    {0.35f, 0.42f, 0.3f, 1},
                                    {0.55f, 0.5f, 0.4f, 1},
                                    {0.3f, 0.5f, 0.3f, 1},
                                    {0.5f, 0.65f, 0.45f, 1}};
    // Slot 7 takes colour 7 % 5 = 2.
    return palette[static_cast<size_t>(slot) % (sizeof(palette) / sizeof(palette[0]))];
}

WorldRect SkeletonRenderer::WorldBounds() const {
    Pose();
    const Affine2 m = Affine2::Of(GetTransform());
    const auto& slots = skeleton_.Data().Slots();
    if (slots.empty()) return WorldRect::Around(m.origin);
    WorldRect box = WorldRect::Around(m.origin);
    // A negative x scale also comes this way: x from -1 to 3 maps to 1 and -3, and taking in both
    // points still spans -3 to 1.
    if (m.axisX.y == 0.0f && m.axisY.x == 0.0f) {
        // Not turned: the corners' extremes in the skeleton's space map to the extremes in the world, and
        // that box is kept until the pose changes (a zombie standing asleep is looked at every frame).
        if (!boundsKnown_) {
            // The extremes start from a real corner; starting at zero would stretch the box to the
            // skeleton's origin.
            Vec2 c[4];
            skeleton_.SlotCorners(0, c);
            poseMin_ = poseMax_ = c[0];
            for (size_t i = 0; i < slots.size(); ++i) {
                skeleton_.SlotCorners(static_cast<int>(i), c);
                for (const Vec2& p : c) {
                    poseMin_ = {std::min(poseMin_.x, p.x), std::min(poseMin_.y, p.y)};
                    poseMax_ = {std::max(poseMax_.x, p.x), std::max(poseMax_.y, p.y)};
                }
            }
            boundsKnown_ = true;
        }
        box.Encapsulate(m.Apply(poseMin_));
        box.Encapsulate(m.Apply(poseMax_));
        return box;
    }
    // Once turned, any corner may be the outermost, so all are mapped and nothing is kept.
    for (size_t i = 0; i < slots.size(); ++i) {
        Vec2 c[4];
        skeleton_.SlotCorners(static_cast<int>(i), c);
        for (const Vec2& p : c) box.Encapsulate(m.Apply(p));
    }
    return box;
}

void SkeletonRenderer::Draw(DrawContext& context) {
    // Leaves before loading and posing, so an invisible body costs neither.
    if (color_.a <= 0.0f) return;
    LoadPictures();
    Pose();
    const Affine2 m = Affine2::Of(GetTransform());
    for (int slot : skeleton_.Data().DrawOrder()) {
        if (hidden_[slot]) continue;
        Vec2 c[4];
        skeleton_.SlotCorners(slot, c);
        const Vec2 corners[4] = {m.Apply(c[0]), m.Apply(c[1]), m.Apply(c[2]), m.Apply(c[3])};
        const SpritePtr& sprite = sprites_[slot];
        if (sprite) {
            const Vec2 tl = sprite->UvTopLeft(), br = sprite->UvBottomRight();
            // The order must match the corners: the first pair takes the picture's left and bottom
            // edges, the third its right and top.
            const Vec2 uvs[4] = {{tl.x, br.y}, {br.x, br.y}, {br.x, tl.y}, {tl.x, tl.y}};
            context.Quad(sprite->GetTexture().get(), corners, uvs, color_);
        } else {
            const Color b = BoxColor(slot);
            const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            context.Quad(nullptr, corners, uvs, {b.r * color_.r, b.g * color_.g, b.b * color_.b, b.a * color_.a});
        }
    }
}

}  // namespace hh
