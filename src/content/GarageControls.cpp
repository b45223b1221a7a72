/*
 * Builds the window where the player assigns a key and a controller input to each control. Label
 * and AddCell make the pieces, and BuildControlsWindow arranges them in a grid with one row for
 * each entry of ControlsWindow::kControls. Clicks on cells and on the defaults button go to the
 * ControlsWindow component, while MenuController gets the window and the labels to translate.
 * FocusButtons collects the buttons in the order they are made.
 */
#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/ControlsWindow.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

// The page's grid, canvas units from the window's centre.
const Vec2 kWindowSize{940.0f, 600.0f};
constexpr float kNameX = -290.0f;               // the rows' names, left-aligned from x -440
constexpr float kColumnX[2] = {10.0f, 300.0f};  // keyboard, controller
constexpr float kColumnTitleY = 172.0f;
constexpr float kFirstRowY = 112.0f;
constexpr float kRowStep = 68.0f;
// Cells 260 wide at x 10 and 300 cover -120 to 140 and 170 to 430, which leaves 30 units between
// the columns; 62 high on a step of 68 leaves 6 between the rows.
const Vec2 kCellSize{260.0f, 62.0f};

// The name each row shows, a catalogue field, so that a language change reaches it.
const std::string* RowName(Control control) {
    switch (control) {
        case Control::Gas: return &TextManager::gasText;
        // Turbo has no text of its own here and borrows the name of the first upgrade.
        case Control::Turbo: return &TextManager::upgradeNameTexts[0];
        case Control::Left: return &TextManager::tiltBackText;
        case Control::Right: return &TextManager::tiltForwardText;
        // Pause is the default case, so a new control without a case of its own would show the
        // pause name.
        default: return &TextManager::pauseText;
    }
}

// Makes a label and lists it for language changes. The field is kept as a pointer, so it must
// point at something lasting, such as a static TextManager field, and not at a local string.
UIText& Label(Scene& scene, GameObject& sheet, const std::string& name, Vec2 at, Vec2 size, const std::string* field,
              float textSize, TextAlignH align, MenuController& menu) {
    RectTransform& rect = MakeWidget(scene, sheet, name, {0.5f, 0.5f}, at, size);
    UIText& text = AddLabel(rect, *field, textSize, align);
    text.SetAutoSize(true, 14.0f);
    text.SetWrap(false);
    menu.languageTexts.push_back({&text, field});
    return text;
}

void AddCell(Scene& scene, GameObject& sheet, ControlsWindow& page, Control control, InputDevice device, Vec2 at,
             FocusButtons& keys) {
    UIText* text = nullptr;
    const std::string name = std::string(ControlName(control)) + (device == InputDevice::Keyboard ? "Key" : "Pad");
    // The caption starts empty; the page gets the label in its cell record below, so that it can
    // write there.
    UIButton& cell = TextButton(scene, sheet, name, "ui/button_grey.png", {0.5f, 0.5f}, at, kCellSize, "", 26.0f,
                                &text);
    text->SetAutoSize(true, 12.0f);
    // The control and device are copied, as these parameters end with the call; the page is a
    // component on the sheet and is taken by reference.
    cell.AddListener([&page, control, device] { page.Choose(control, device); });
    page.cells.push_back({control, device, &cell, cell.Object().GetComponent<UIImage>(), text});
    // Order matters: AddFocus makes the first entry, the top row's keyboard cell, the window's
    // default button.
    keys.controlsWindow.push_back(&cell);
}

}  // namespace

// One row a control, its keys on the left and its controller inputs on the right, and the defaults below.
void BuildControlsWindow(Scene& scene, GameObject& canvas, MenuController& menu, MenuMusicController& music,
                         FocusButtons& keys) {
    RectTransform& window = SlidingWindow(scene, canvas, "controlsWindow", kWindowSize, MenuController::kWindowOutY);
    menu.controlsWindow = &window;
    GameObject& sheet = window.Object();
    Header(scene, sheet, TextManager::controlsText, menu, &TextManager::controlsText);
    // Added before the rows, because each cell's listener and record need it.
    auto& page = sheet.AddComponent<ControlsWindow>();
    page.cellSprite = Sprite::Load("ui/button_grey.png");
    page.waitingSprite = Sprite::Load("ui/button.png");
    page.musicController = &music;

    const std::string* columns[2] = {&TextManager::keyboardText, &TextManager::controllerText};
    for (int c = 0; c < 2; ++c)
        Label(scene, sheet, c == 0 ? "keyboard" : "controller", {kColumnX[c], kColumnTitleY}, {kCellSize.x, 40.0f},
              columns[c], 28.0f, TextAlignH::Center, menu)
            .SetColor(kGold);
    for (size_t row = 0; row < ControlsWindow::kControls.size(); ++row) {
        const Control control = ControlsWindow::kControls[row];
        // The y axis points up, so later rows go down: row 0 sits at 112, row 1 at 44 and row 2 at
        // -24.
        const float y = kFirstRowY - kRowStep * float(row);
        Label(scene, sheet, std::string(ControlName(control)) + "Name", {kNameX, y}, {300.0f, 50.0f}, RowName(control),
              30.0f, TextAlignH::Left, menu);
        AddCell(scene, sheet, page, control, InputDevice::Keyboard, {kColumnX[0], y}, keys);
        AddCell(scene, sheet, page, control, InputDevice::Gamepad, {kColumnX[1], y}, keys);
    }

    UIText* defaultsLabel = nullptr;
    UIButton& defaults = TextButton(scene, sheet, "defaults", "ui/button.png", {0.5f, 0.0f}, {0.0f, 50.0f},
                                    {300.0f, 76.0f}, TextManager::defaultsText, 32.0f, &defaultsLabel);
    defaults.AddListener([&page] { page.ResetToDefaults(); });
    menu.languageTexts.push_back({defaultsLabel, &TextManager::defaultsText});
    keys.controlsWindow.push_back(&defaults);
    // The close button comes last in the focus list, after the cells and the defaults button.
    keys.controlsWindow.push_back(&CloseButton(scene, sheet, menu));
    // Switched off once everything is in place, so the window starts hidden.
    sheet.SetActive(false);
}

}  // namespace hh::garage
