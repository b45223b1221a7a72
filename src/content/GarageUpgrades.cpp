/*
 * Builds the strip of upgrade buttons and the window in which an upgrade is bought. A kind's
 * number ties everything together: it picks the icon, the count of level bars and the slot in
 * menu.upgradeUIObjects. Each button carries an UpgradeUIObject that holds its pictures and texts
 * and receives its clicks, while the window's texts and buy button are handed to MenuController.
 * The texts that depend on the chosen upgrade or its price start empty here.
 */
#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "core/CarUpgrades.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh::garage {
namespace {

constexpr float kButtonSize = 140.0f;  // canvas units, an upgrade button
constexpr float kButtonSpacing = 10.0f;
constexpr float kBarHeight = 260.0f;  // the strip that holds the upgrade buttons

// Indexed by kind, so the order must agree with UpgradeIndex and with the levels in GameData.
const char* const kUpgradeIcons[kCarUpgradeKinds] = {"ui/upgrade_0_turbo.png",  "ui/upgrade_1_wheel.png",
                                                     "ui/upgrade_2_armor.png",  "ui/upgrade_3_gun.png",
                                                     "ui/upgrade_4_fuel.png",   "ui/upgrade_5_weight.png",
                                                     "ui/upgrade_6_engine.png", "ui/upgrade_7_transmission.png"};

// One bar per level the kind has, in a row under the icon.
void AddLevelBars(Scene& scene, UpgradeUIObject& upgrade, RectTransform& rect, int kind) {
    const int bars = GameData::GetMaxUpdateLevel(kind);
    constexpr float kBarW = 12.0f, kBarH = 19.0f, kBarGap = 2.0f;
    // One gap fewer than bars. Five bars take 5 * 12 + 4 * 2 = 68, so their centres stand at -28,
    // -14, 0, 14 and 28 and the row is centred under the icon.
    const float rowWidth = bars * kBarW + (bars - 1) * kBarGap;
    for (int i = 0; i < bars; ++i) {
        RectTransform& barRect = MakeWidget(scene, rect.Object(), "bar_" + std::to_string(i), {0.5f, 0.5f},
                                            {-rowWidth * 0.5f + kBarW * 0.5f + i * (kBarW + kBarGap), -38.0f},
                                            {kBarW, kBarH});
        // Added from left to right, so a bar's index in the list is its place in the row. All
        // start in the off picture.
        upgrade.upgradeBarImgs.push_back(&Picture(barRect, "ui/upgrade_bar_off.png"));
    }
}

UpgradeUIObject& UpgradeButton(Scene& scene, GameObject& bar, int kind, MenuController& menu) {
    // The position is left at zero because the strip's layout group sets it.
    RectTransform& rect = MakeWidget(scene, bar, "upgrade_" + std::to_string(kind), {0.0f, 1.0f}, {},
                                     {kButtonSize, kButtonSize});
    auto& upgrade = rect.Object().AddComponent<UpgradeUIObject>();
    upgrade.upgradeIndex = kind;
    upgrade.rectTransform = &rect;
    upgrade.menuController = &menu;
    // The lit picture comes first and the plain one second, in this pair and in the next; swapping
    // them would turn the display round.
    upgrade.backgroundSprites = {Sprite::Load("ui/upgrade_bg_selected.png"), Sprite::Load("ui/upgrade_bg.png")};
    upgrade.barSprites = {Sprite::Load("ui/upgrade_bar_on.png"), Sprite::Load("ui/upgrade_bar_off.png")};
    UIImage& background = Picture(rect, "ui/upgrade_bg.png", true);
    upgrade.backgroundImg = &background;
    auto& button = rect.Object().AddComponent<UIButton>();
    button.SetTargetGraphic(&background);
    // The component sits on the same object as the button that refers to it, so the two share one
    // lifetime.
    button.AddListener([&upgrade] { upgrade.OnClick(); });

    RectTransform& glow = MakeWidget(scene, rect.Object(), "glow", {0.5f, 0.5f}, {}, {kButtonSize, kButtonSize});
    upgrade.glowImg = &Picture(glow, "ui/upgrade_bg_selected.png");
    // Alpha 0 keeps the glow invisible until its colour is changed. It is made after the
    // background and before the icon, so it shows between them.
    upgrade.glowImg->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    RectTransform& icon = MakeWidget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 16.0f}, {84.0f, 84.0f});
    Picture(icon, kUpgradeIcons[kind]);
    AddLevelBars(scene, upgrade, rect, kind);

    // Hangs below the button: its centre is 22 under the lower edge and it is 34 high, so it spans
    // 5 to 39 units down. The tutorial's hole leaves 40 for it, so a move here needs a change
    // there too.
    RectTransform& price = MakeWidget(scene, rect.Object(), "price", {0.5f, 0.0f}, {0.0f, -22.0f},
                                      {kButtonSize + 10.0f, 34.0f});
    UIText& priceText = AddLabel(price, "", 26.0f);
    priceText.SetColor(kGold);
    priceText.SetWrap(false);
    priceText.SetAutoSize(true, 14.0f);
    upgrade.upgradePriceText = &priceText;
    return upgrade;
}

}  // namespace

RectTransform& BuildUpgradeBar(Scene& scene, GameObject& barCanvas, MenuController& menu) {
    // Laid out once, then left free to move.
    RectTransform& strip = MakeWidget(scene, barCanvas, "upgrades", {0.5f, 0.0f}, {0.0f, 0.0f},
                                      {8 * kButtonSize + 7 * kButtonSpacing, kBarHeight}, {0.5f, 0.0f});
    // The strip is exactly as wide as its content, 8 * 140 + 7 * 10 = 1190, so the row is centred
    // on the screen although its children are aligned to the left.
    auto& group = strip.Object().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(kButtonSpacing);
    // The top padding puts the button centres at kNormalY, measured from the strip's upper edge.
    // If kNormalY were -100, the padding would be 30, and half a button more makes 100.
    group.SetPadding({0.0f, 0.0f, -UpgradeUIObject::kNormalY - kButtonSize * 0.5f, 0.0f});
    group.SetChildAlignment(UIAlignment::UpperLeft);
    menu.upgradeUIObjectHLG = &group;
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
        menu.upgradeUIObjects[size_t(kind)] = &UpgradeButton(scene, strip.Object(), kind, menu);
    // Has to come after the buttons exist and before the strip is returned, because the tutorial
    // picture reads the fuel button's place while the scene is still being built.
    group.Apply();

    // The tutorial points at the fuel button.
    const float fuelX = -strip.Size().x * 0.5f + UpgradeIndex(CarUpgrades::Fuel) * (kButtonSize + kButtonSpacing) +
                        kButtonSize * 0.5f;
    // With fuel at index 4, as in the icon list, fuelX is -595 + 4 * 150 + 70 = 75 from the middle
    // of the screen. The arrow hangs on the canvas and not on the strip, where the layout group
    // would count it as one more child.
    menu.upgradeTutorialArrowsParenth = &Arrow(scene, barCanvas, "upgradeArrow", {0.5f, 0.0f},
                                               {fuelX, kBarHeight + 20.0f});
    return strip;
}

void BuildUpgradeWindow(Scene& scene, GameObject& canvas, MenuController& menu, FocusButtons& keys) {
    RectTransform& window = MakeWidget(scene, canvas, "upgradeInfoWindow", {0.5f, 0.5f},
                                       {0.0f, MenuController::kWindowOutY}, {760.0f, 300.0f});
    Panel(window, "ui/panel.png", true);
    menu.upgradeInfoWindow = &window;
    RectTransform& header = MakeWidget(scene, window.Object(), "header", {0.5f, 1.0f}, {0.0f, -48.0f}, {640.0f, 60.0f});
    // Not made by Header, since this title changes with the upgrade and has no fixed catalogue
    // string to register.
    menu.upgradeWindowHeaderText = &AddLabel(header, "", 44.0f);
    menu.upgradeWindowHeaderText->SetWrap(false);
    menu.upgradeWindowHeaderText->SetAutoSize(true, 24.0f);
    RectTransform& info = MakeWidget(scene, window.Object(), "info", {0.5f, 0.5f}, {-110.0f, -30.0f}, {480.0f, 150.0f});
    UIText& infoText = AddLabel(info, "", 28.0f, TextAlignH::Left);
    infoText.SetAutoSize(true, 16.0f);
    infoText.SetOutline(kTextOutline, 2.0f);
    menu.upgradeWindowInfoText = &infoText;
    // The label's address goes straight into the menu, which can then change the words on the
    // button.
    UIButton& buy = TextButton(scene, window.Object(), "buy", "ui/button_green.png", {1.0f, 0.0f}, {-130.0f, 80.0f},
                               {210.0f, 96.0f}, "", 36.0f, &menu.upgradeWindowBtnText);
    buy.AddListener([&menu] { menu.BuyUpgrade(); });
    menu.upgradeWindowBuyButton = &buy;
    keys.upgradeClose = &CloseButton(scene, window.Object(), menu);
    // The tutorial points at the buy button.
    menu.buyButtonTutorialArrowsParenth = &Arrow(scene, buy.Object(), "buyArrow", {0.5f, 1.0f}, {0.0f, 60.0f});
    // Switched off last, with its content in place.
    window.Object().SetActive(false);
}

}  // namespace hh::garage
