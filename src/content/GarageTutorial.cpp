#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "core/CarUpgrades.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh::garage {
namespace {

const Color kShade = Color::Hex(0x000000, 0.8f);
constexpr float kHoleMargin = 16.0f;  // canvas units of light round the fuel button
constexpr float kPriceBelow = 40.0f;  // the button's price stands under it, and is lit too

UIImage& Shade(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
               Vec2 position, Vec2 sizeDelta) {
    RectTransform& rect = MakeWidget(scene, parent, name, anchorMin, position, {}, pivot);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    auto& image = rect.Object().AddComponent<UIImage>();
    image.SetColor(kShade);
    image.SetRaycastTarget(true);  // the garage under the picture does not react
    return image;
}

// The screen darkened all round the hole, which lets the fuel button show but takes its taps too.
// Hole: its lower-left corner and size, from the bottom middle of the screen.
void AddShadeWithHole(Scene& scene, GameObject& cover, Vec2 low, Vec2 size) {
    const Vec2 high = low + size;
    Shade(scene, cover, "below", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, low.y});
    Shade(scene, cover, "above", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, high.y * 0.5f}, {0.0f, -high.y});
    Shade(scene, cover, "left", {0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, low.y}, {low.x, size.y});
    Shade(scene, cover, "right", {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, low.y}, {-high.x, size.y});
    RectTransform& hole = MakeWidget(scene, cover, "hole", {0.5f, 0.0f}, low + size * 0.5f, size);
    hole.Object().AddComponent<UIImage>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    RectTransform& frame = MakeWidget(scene, cover, "frame", {0.5f, 0.0f}, low + size * 0.5f,
                                      size + Vec2{20.0f, 20.0f});
    UIImage& ring = Picture(frame, "ui/focus_frame.png");
    ring.SetType(UIImageType::Sliced);
    ring.SetBorder(40, 40, 40, 40);
}

// Where the strip's fuel button is, from the bottom middle of the screen (the strip stands there).
UIRect FuelButtonArea(const RectTransform& strip, const MenuController& menu) {
    const UpgradeUIObject* fuel = menu.upgradeUIObjects[size_t(UpgradeIndex(CarUpgrades::Fuel))];
    const UIRect button = fuel->rectTransform->CanvasRect(), bar = strip.CanvasRect();
    return {button.x - (bar.x + bar.width * 0.5f), button.y - bar.y, button.width, button.height};
}

}  // namespace

// A welcome over the tutorial garage: the fuel button lit in the darkened screen with an arrow at it, and a
// card that says what the garage is for, with the button that lets the player in.
void BuildTutorialPicture(Scene& scene, GameObject& barCanvas, RectTransform& upgradeStrip, MenuController& menu) {
    RectTransform& cover = MakeWidget(scene, barCanvas, "tutorialLevelFinishedImg", {0.5f, 0.5f}, {},
                                      {1280.0f, 720.0f});
    cover.SetStretch();
    const UIRect fuel = FuelButtonArea(upgradeStrip, menu);
    const Vec2 holeLow{fuel.x - kHoleMargin, fuel.y - kPriceBelow - kHoleMargin * 0.5f};
    const Vec2 holeSize{fuel.width + 2.0f * kHoleMargin, fuel.height + kPriceBelow + 1.5f * kHoleMargin};
    AddShadeWithHole(scene, cover.Object(), holeLow, holeSize);
    GameObject& arrow = Arrow(scene, cover.Object(), "fuelArrow", {0.5f, 0.0f},
                              {holeLow.x + holeSize.x * 0.5f, holeLow.y + holeSize.y + 60.0f});
    arrow.SetActive(true);

    RectTransform& card = MakeWidget(scene, cover.Object(), "card", {0.5f, 0.5f}, {0.0f, 120.0f}, {800.0f, 330.0f});
    Panel(card, "ui/panel.png", false);
    RectTransform& badge = MakeWidget(scene, card.Object(), "fuel", {0.0f, 0.5f}, {120.0f, 50.0f}, {150.0f, 150.0f});
    Picture(badge, "ui/upgrade_bg_selected.png");
    RectTransform& icon = MakeWidget(scene, badge.Object(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {100.0f, 100.0f});
    Picture(icon, "ui/upgrade_4_fuel.png");
    RectTransform& words = MakeWidget(scene, card.Object(), "welcome", {0.5f, 0.5f}, {95.0f, 50.0f}, {540.0f, 170.0f});
    UIText& welcome = AddLabel(words, TextManager::outroText, 34.0f, TextAlignH::Left);
    welcome.SetAutoSize(true, 18.0f);
    menu.languageTexts.push_back({&welcome, &TextManager::outroText});

    UIText* garageLabel = nullptr;
    UIButton& garage = TextButton(scene, card.Object(), "garage", "ui/button_green.png", {0.5f, 0.0f}, {0.0f, 70.0f},
                                  {300.0f, 100.0f}, TextManager::garageText, 46.0f, &garageLabel);
    menu.languageTexts.push_back({garageLabel, &TextManager::garageText});
    garage.Object().SetActive(false);  // pops in after a moment
    menu.tutorialGarageBtn = &garage;
    menu.tutorialLevelFinishedImg = &cover.Object();
    cover.Object().SetActive(false);
}

}  // namespace hh::garage
