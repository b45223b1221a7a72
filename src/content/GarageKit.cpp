/*
 * Builds the reusable widgets of the garage screens: pictures, framed panels, labelled buttons,
 * windows, headings and tutorial arrows. Each function adds its widget under a given parent or
 * onto a given rect and returns it, so that the caller can go on setting it up. The larger widgets
 * are made from the smaller ones: a close button is a text button, a window is a panel. The menu
 * comes in where a widget must reach it later, to close a window or to find a heading's text.
 */
#include "content/GarageParts.h"

#include <algorithm>

#include "content/WidgetKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/PicturePieces.h"
#include "platform/ui/UIText.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/TutorialArrowAnimation.h"

namespace hh::garage {

UIImage& Picture(RectTransform& rect, const std::string& sprite, bool hits) { return AddPicture(rect, sprite, hits); }

UIImage& TiledPicture(Scene& scene, RectTransform& rect, const std::string& sprite, bool hits, int maxPiece) {
    return AddPicturePieces(scene, rect, Sprite::Load(sprite), hits, maxPiece);
}

UIImage& Panel(RectTransform& rect, const std::string& sprite, bool hits) {
    UIImage& image = Picture(rect, sprite, hits);
    image.SetType(UIImageType::Sliced);
    // Sliced drawing keeps these edges at their own size and stretches only the middle, so one
    // picture frames windows of different sizes.
    image.SetBorder(32, 32, 32, 32);
    return image;
}

UIButton& TextButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                     Vec2 position, Vec2 size, const std::string& text, float textSize, UIText** label) {
    RectTransform& rect = MakeWidget(scene, parent, name, anchor, position, size);
    UIImage& image = Picture(rect, sprite, true);
    image.SetType(UIImageType::Sliced);
    image.SetBorder(36, 32, 36, 36);
    auto& button = rect.Object().AddComponent<UIButton>();
    // The label is 20 narrower and 16 lower than the button: the 72 by 72 close button leaves it
    // 52 by 56.
    RectTransform& textRect = MakeWidget(scene, rect.Object(), "label", {0.5f, 0.5f}, {0.0f, 4.0f},
                                         size - Vec2{20.0f, 16.0f});
    UIText& t = AddLabel(textRect, text, textSize);
    t.SetAutoSize(true, 18.0f);
    t.SetWrap(false);
    if (label) *label = &t;
    return button;
}

UIButton& CloseButton(Scene& scene, GameObject& window, MenuController& menu) {
    UIButton& close = TextButton(scene, window, "close", "ui/button_red.png", {1.0f, 1.0f}, {-10.0f, -10.0f},
                                 {72.0f, 72.0f}, "X", 40.0f);
    // The listener holds the menu by reference, so the menu must outlive the button.
    close.AddListener([&menu] { menu.CloseActualWindow(); });
    return close;
}

RectTransform& SlidingWindow(Scene& scene, GameObject& canvas, const std::string& name, Vec2 size, float outY) {
    // Centred sideways and starting at height outY; the focus rules count the settings window as
    // open only at rest at (0, 0).
    RectTransform& window = MakeWidget(scene, canvas, name, {0.5f, 0.5f}, {0.0f, outY}, size);
    Panel(window, "ui/panel.png", true);
    return window;
}

UIText& Header(Scene& scene, GameObject& window, const std::string& text, MenuController& menu,
               const std::string* field) {
    RectTransform& header = MakeWidget(scene, window, "header", {0.5f, 1.0f}, {0.0f, -56.0f}, {600.0f, 64.0f});
    UIText& label = AddLabel(header, text, 48.0f);
    label.SetAutoSize(true, 24.0f);
    // The list keeps both addresses, so the label and the string must stay in place while the menu
    // uses them. Without a field the text is not registered.
    if (field) menu.languageTexts.push_back({&label, field});
    return label;
}

GameObject& Arrow(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    RectTransform& group = MakeWidget(scene, parent, name, anchor, position, {79.0f, 99.0f});
    RectTransform& arrow = MakeWidget(scene, group.Object(), "arrow", {0.5f, 0.5f}, {}, {79.0f, 99.0f});
    Picture(arrow, "ui/arrow_tutorial.png");
    // The animation gets the inner arrow, while the group holds the anchor and position.
    group.Object().AddComponent<TutorialArrowAnimation>().arrows = {&arrow};
    // Starts hidden; activate the returned group to show the arrow.
    group.Object().SetActive(false);
    return group.Object();
}

}  // namespace hh::garage
