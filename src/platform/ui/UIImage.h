#pragma once
#include <array>

#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIGraphic.h"

namespace hh {

// How an image fills its rect: stretched, nine-sliced (corners keep their size, for panels and buttons),
// or filled from the left up to the fill amount (bars).
enum class UIImageType { Simple, Sliced, Filled };

// A picture or a plain colour filling the widget's rect. Without a texture it draws its colour, with
// rounded corners if a corner radius is set.
class UIImage : public UIGraphic {
public:
    UIImage() : UIGraphic(true) {}

    // A region of a texture (pixels); an empty source (w == 0) means the whole texture.
    void SetTexture(TexturePtr texture, PixelRect source = {});
    const TexturePtr& GetTexture() const { return texture_; }
    // A sprite's texture and rect (its pivot and scale do not matter to a widget); null clears it.
    void SetSprite(SpritePtr sprite);
    const SpritePtr& GetSprite() const { return sprite_; }
    PixelRect SourceRect() const { return source_; }

    UIImageType Type() const { return type_; }
    void SetType(UIImageType type) { type_ = type; }
    // 0..1 of the width, from the left end; used by the Filled type.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Nine-slice borders in texture pixels, and how many canvas units one such pixel takes.
    void SetBorder(float left, float bottom, float right, float top);
    void SetBorderScale(float unitsPerPixel) { borderScale_ = unitsPerPixel; }
    // Keeps the picture's proportions inside the rect (Simple and Filled).
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool keep) { preserveAspect_ = keep; }
    // Rounded corners of an untextured image, canvas units.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius < 0 ? 0 : radius; }

    void BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& toScreen,
                   float pixelsPerUnit) override;
    // Nine-sliced quads of a texture region (u0, v0, u1, v1 and its size in texture pixels) over a rect;
    // borders left, bottom, right, top in texture pixels.
    static void SlicedQuads(UIMesh& mesh, const Texture* texture, const std::array<float, 4>& uv, Vec2 sourceSize,
                            const float (&border)[4], float borderScale, UIRect rect, const UIMatrix& toScreen,
                            Color color);

private:
    TexturePtr texture_;
    SpritePtr sprite_;
    PixelRect source_{};
    UIImageType type_ = UIImageType::Simple;
    float fillAmount_ = 1.0f;
    float border_[4] = {0, 0, 0, 0};  // left, bottom, right, top (texture pixels)
    float borderScale_ = 1.0f;
    float cornerRadius_ = 0.0f;
    bool preserveAspect_ = false;
};

}  // namespace hh
