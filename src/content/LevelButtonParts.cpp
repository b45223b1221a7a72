/*
 * Builds the on-screen driving buttons, the tutorial layer and hints placed around them, and the
 * centred warning lines. BuildTouchButtons comes first: the TouchButtons it returns give
 * BuildTutorialHints the rectangles its hints are placed from, and that function dereferences all
 * four pointers unchecked. A press or release runs a handler that swaps the picture and then calls
 * a LevelUIController member function. The hints, the dimming layer and the warning lines are left
 * inactive here, and pointers to them are stored in the TutorialOverlay and WarningTexts.
 */
#include "content/LevelInterfaceParts.h"

#include <string>

#include "content/WidgetKit.h"

#include "platform/input/Controls.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/level/ControlHint.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/TutorialOverlay.h"
#include "ui/level/WarningTexts.h"

namespace hh::level_ui {
namespace {

// A hold button: its picture swaps while pressed; press and release go to the controller.
UIButton& HoldButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     void (LevelUIController::*down)(), void (LevelUIController::*up)(), LevelUIController& ui) {
    // The name picks the files: "gas" gives ui/btn_gas.png and ui/btn_gas_pressed.png. The
    // widget's size comes from the normal picture alone.
    const std::string normal = "ui/btn_" + name + ".png", pressed = "ui/btn_" + name + "_pressed.png";
    RectTransform& rect = Widget(scene, parent, "btn_" + name, anchor, position, PictureSize(normal));
    UIImage& image = AddPicture(rect, normal);
    auto& button = rect.Object().AddComponent<UIButton>();
    SpritePtr normalSprite = Sprite::Load(normal), pressedSprite = Sprite::Load(pressed);
    button.SetTints(Color::White(), Color::White(), Color{0.6f, 0.6f, 0.6f, 0.5f});
    // The handlers hold ui and image by reference, so both must outlive them; image sits on the
    // same object as the button.
    button.OnPress().Add([&ui, down, &image, pressedSprite] {
        image.SetSprite(pressedSprite);
        (ui.*down)();
    });
    button.OnRelease().Add([&ui, up, &image, normalSprite] {
        image.SetSprite(normalSprite);
        (ui.*up)();
    });
    return button;
}

// A "hold" hint over a button; for keys and controllers it names the input too, on a line above.
UIText& Hint(Scene& scene, GameObject& parent, const std::string& name, RectTransform& over, Control control) {
    const UIRect r = over.Rect();
    // With the button's anchor and, below, its pivot, the hint's offset is measured like the
    // button's own. For a bottom-pivoted button at y 30 and 180 high the hint starts at 30 + 180 +
    // 20 = 230, 20 above the button's top edge at 210.
    RectTransform& rect = Widget(scene, parent, name, over.AnchorMin(),
                                 over.AnchoredPosition() + Vec2{0.0f, r.height + 20.0f}, {220.0f, 50.0f});
    rect.SetPivot(over.Pivot());
    UIText& text = AddLabel(rect, TextManager::holdText, 34.0f);
    text.SetAlignment(TextAlignH::Center, TextAlignV::Bottom);
    text.SetColor(Color::Hex(0xffe14d));
    auto& keyName = rect.Object().AddComponent<ControlHint>();
    keyName.text = &text;
    keyName.control = control;
    keyName.hint = TextManager::holdText;
    rect.Object().SetActive(false);
    return text;
}

}  // namespace

TouchButtons BuildTouchButtons(Scene& scene, GameObject& root, LevelUIController& ui) {
    TouchButtons b;
    b.left = &HoldButton(scene, root, "tilt_left", {0.0f, 0.0f}, {30.0f, 30.0f}, &LevelUIController::TurnLeft,
                         &LevelUIController::TurnUp, ui);
    b.right = &HoldButton(scene, root, "tilt_right", {0.0f, 0.0f}, {234.0f, 30.0f}, &LevelUIController::TurnRight,
                          &LevelUIController::TurnUp, ui);
    // Both right-hand buttons anchor and pivot at the bottom right corner, so negative x counts
    // inwards: gas ends 30 from the edge, turbo 210.
    b.gas = &HoldButton(scene, root, "gas", {1.0f, 0.0f}, {-30.0f, 30.0f}, &LevelUIController::GasDown,
                        &LevelUIController::GasUp, ui);
    b.turbo = &HoldButton(scene, root, "turbo", {1.0f, 0.0f}, {-210.0f, 30.0f}, &LevelUIController::TurboDown,
                          &LevelUIController::TurboUp, ui);
    ui.gasButton = b.gas->Object().GetComponent<RectTransform>();
    ui.turboButton = b.turbo->Object().GetComponent<RectTransform>();
    return b;
}

// The tutorial's dimming layer, under which the buttons draw until a hint lifts one, and the hints.
void BuildTutorialHints(Scene& scene, GameObject& root, TutorialOverlay& tutorial, const TouchButtons& b) {
    RectTransform& dimRect = Widget(scene, root, "tutorialFader", {0.5f, 0.5f}, {}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    dimRect.SetStretch();
    UIImage& dim = dimRect.Object().AddComponent<UIImage>();
    dim.SetColor(Color::Hex(0x000000, 0.0f));
    // The layer is drawn over the buttons and, being stretched, would otherwise take their taps.
    dim.SetRaycastTarget(false);
    dimRect.Object().SetActive(false);
    tutorial.tutorialFader = &dim;
    // The index is read afresh for each button because moving one can shift the layer's own place
    // among the siblings.
    for (UIButton* button : {b.left, b.right, b.gas, b.turbo})
        button->GetTransform().SetSiblingIndex(dimRect.GetTransform().SiblingIndex() - 1);

    tutorial.gasButton = b.gas->Object().GetComponent<RectTransform>();
    tutorial.turboButton = b.turbo->Object().GetComponent<RectTransform>();
    tutorial.gasHoldText = &Hint(scene, root, "gasHold", *tutorial.gasButton, Control::Gas);
    tutorial.turboHoldText = &Hint(scene, root, "turboHold", *tutorial.turboButton, Control::Turbo);
    tutorial.leftTurnHoldText = &Hint(scene, root, "leftTurnHold", *b.left->Object().GetComponent<RectTransform>(),
                                      Control::Left);
    tutorial.rightTurnHoldText = &Hint(scene, root, "rightTurnHold", *b.right->Object().GetComponent<RectTransform>(),
                                       Control::Right);
}

// Warnings, centre.
WarningTexts& BuildWarnings(Scene& scene, GameObject& root) {
    auto& warnings = root.AddComponent<WarningTexts>();
    for (int i = 0; i < 2; ++i) {
        // Slot 0 sits at y 150 and slot 1 at 80; being 64 high, they stay 6 apart.
        RectTransform& slot = Widget(scene, root, "warning_" + std::to_string(i), {0.5f, 0.5f},
                                     {0.0f, 150.0f - i * 70.0f}, {900.0f, 64.0f}, {0.5f, 0.5f});
        UIText& text = AddLabel(slot, "", 52.0f);
        text.SetColor(Color::Hex(0xff5a3c));
        slot.Object().SetActive(false);
        warnings.warningTexts.push_back(&text);
    }
    return warnings;
}

}  // namespace hh::level_ui
