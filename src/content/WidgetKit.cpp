/*
 * Builds the basic pieces of the interface: a canvas root, widgets placed under it, and the
 * pictures and labels attached to those widgets. A widget comes first, because the picture and
 * label helpers add their component to the object that owns the given rectangle. Canvas scaling
 * and the screen conversion share one reference size, so their units agree.
 */
#include "content/WidgetKit.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hh {

namespace {
constexpr Vec2 kReferenceScreen{1280.0f, 720.0f};
}

// The root comes back inactive, so the caller can fill it before calling SetActive(true).
GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.CreateObject(name, nullptr, false);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(sortOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(kReferenceScreen);
    scaler.SetMatchWidthOrHeight(1.0f);
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    return root;
}

// Must use the same reference and expand rule as MakeCanvas: 2560 x 1440 pixels is twice the
// reference both ways, giving 1280 x 720 units.
Vec2 CanvasUnitsOn(Vec2 screenPixels) {
    return screenPixels / CanvasScaler::ComputeExpand(screenPixels, kReferenceScreen);
}

RectTransform& MakeWidget(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                          Vec2 size, Vec2 pivot) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors are one point, so the size stays fixed instead of following the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return rect;
}

UIImage& AddPicture(RectTransform& rect, const std::string& sprite, bool raycastTarget) {
    auto& image = rect.Object().AddComponent<UIImage>();
    image.SetSprite(Sprite::Load(sprite));
    image.SetRaycastTarget(raycastTarget);
    return image;
}

UIText& AddLabel(RectTransform& rect, const std::string& text, float size, TextAlignH align) {
    auto& label = rect.Object().AddComponent<UIText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetAlignment(align, TextAlignV::Middle);
    label.SetOutline(kTextOutline, 3.0f);
    return label;
}

UIImage& AddFullScreenImage(Scene& scene, GameObject& parent, const std::string& name, Color color) {
    RectTransform& rect = MakeWidget(scene, parent, name, {0.5f, 0.5f}, {}, {1280.0f, 720.0f});
    // Replaces the centred placement above, so the image follows its parent's size.
    rect.SetStretch();
    auto& image = rect.Object().AddComponent<UIImage>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

Vec2 PictureSize(const std::string& sprite) {
    SpritePtr s = Sprite::Load(sprite);
    // Taken from the pixel rectangle, since Size() varies with the sprite's pixels per unit.
    return {static_cast<float>(s->Rect().w), static_cast<float>(s->Rect().h)};
}

}  // namespace hh
