#include "content/LevelInterfaceBuilder.h"

#include "content/WidgetKit.h"

#include <string>

#include "flow/RunRestart.h"
#include "flow/SceneController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/input/Controls.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/level/ControlHint.h"
#include "ui/level/LevelControls.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/TypeWriterEffect.h"
#include "ui/level/WarningTexts.h"

namespace hh {
namespace {

// A widget under parent, anchored at `anchor` of the parent (and pivoting there too unless told).
RectTransform& Widget(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Vec2 pivot = {-1.0f, -1.0f}) {
    return MakeWidget(scene, parent, name, anchor, position, size, pivot.x < 0.0f ? anchor : pivot);
}

// A gauge face with its hand turning about the face's centre.
Transform& Gauge(Scene& scene, GameObject& parent, const std::string& name, Vec2 position, float scale) {
    const std::string face = "ui/gauge_" + name + ".png", hand = "ui/hand_" + name + ".png";
    RectTransform& dial = Widget(scene, parent, "gauge_" + name, {0.0f, 1.0f}, position, PictureSize(face), {0.5f, 0.5f});
    AddPicture(dial, face).SetRaycastTarget(false);
    dial.GetTransform().SetLocalScale(scale);
    SpritePtr handSprite = Sprite::Load(hand);
    RectTransform& needle = Widget(scene, dial.Object(), "hand_" + name, {0.5f, 0.5f}, {0.0f, 0.0f}, PictureSize(hand),
                                   handSprite->Pivot());
    AddPicture(needle, hand).SetRaycastTarget(false);
    return needle.GetTransform();
}

// A hold button: its picture swaps while pressed; press and release go to the controller.
UIButton& HoldButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     void (LevelUIController::*down)(), void (LevelUIController::*up)(), LevelUIController& ui) {
    const std::string normal = "ui/btn_" + name + ".png", pressed = "ui/btn_" + name + "_pressed.png";
    RectTransform& rect = Widget(scene, parent, "btn_" + name, anchor, position, PictureSize(normal));
    UIImage& image = AddPicture(rect, normal);
    auto& button = rect.Object().AddComponent<UIButton>();
    SpritePtr normalSprite = Sprite::Load(normal), pressedSprite = Sprite::Load(pressed);
    button.SetTints(Color::White(), Color::White(), Color{0.6f, 0.6f, 0.6f, 0.5f});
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
    RectTransform& rect = Widget(scene, parent, name, over.AnchorMin(), over.AnchoredPosition() + Vec2{0.0f, r.height + 20.0f},
                                 {220.0f, 50.0f});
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

// The buttons the keyboard and controller reach in each window.
struct WindowButtons {
    UIButton* introSkip = nullptr;
    UIButton* introNext = nullptr;
    UIButton* turboClose = nullptr;
    std::vector<UIButton*> pause;  // music, sound, restart, resume, garage
    UIButton* pauseResume = nullptr;
    UIButton* resultRetry = nullptr;
    UIButton* resultGarage = nullptr;
};

// Each window takes the keys while it is open; the pause window over the intro and the turbo window.
void AddWindowFocus(LevelUIController& ui, const WindowButtons& b) {
    auto& intro = ui.intro->AddComponent<FocusGroup>();
    intro.priority = 10;
    intro.SetButtons({b.introNext});
    intro.SetDefaultButton(b.introNext);
    UIButton* skip = b.introSkip;
    intro.SetConfirmAction([skip] { skip->Click(); });  // while the text types, confirm shows it all

    auto& turbo = ui.turboTutorialWindow->Object().AddComponent<FocusGroup>();
    turbo.priority = 10;
    turbo.SetButtons({b.turboClose});
    turbo.SetDefaultButton(b.turboClose);
    turbo.SetBackAction([&ui] { ui.CloseTutorialWindow(); });
    turbo.SetOpenWhen(FocusGroup::RestingAt(*ui.turboTutorialWindow, {0.0f, 0.0f}));

    auto& pause = ui.pauseWindow->Object().AddComponent<FocusGroup>();
    pause.priority = 20;
    pause.SetButtons(b.pause);
    pause.SetDefaultButton(b.pauseResume);
    pause.SetBackAction([&ui] { ui.ContinuePlay(); });
    pause.AlsoBackOn(Control::Pause);  // the pause key closes it again
    pause.SetOpenWhen(FocusGroup::RestingAt(*ui.pauseWindow, {0.0f, 0.0f}));

    auto& result = ui.resultScreenWindow->Object().AddComponent<FocusGroup>();
    result.priority = 30;
    result.SetButtons({b.resultRetry, b.resultGarage});
    result.SetDefaultButton(b.resultGarage);
    // While the figures count up the buttons are locked: confirm and back show the final figures.
    result.SetConfirmAction([&ui] { ui.SkipResultScreenAnimation(); });
    result.SetBackAction([&ui] {
        if (ui.resScrn_garageButton->Interactable()) ui.BackToGarageFromResultScreen();
        else ui.SkipResultScreenAnimation();
    });
    result.SetOpenWhen(FocusGroup::RestingAt(*ui.resultScreenWindow, {0.0f, 0.0f}));
}

// A green or orange button with a label (and an icon left of it), for the result screen.
UIButton& LabelButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& background,
                      const std::string& label, const std::string& icon, UIText** labelText) {
    RectTransform& rect = Widget(scene, parent, name, {0.5f, 0.5f}, {}, {270.0f, 96.0f}, {0.5f, 0.5f});
    UIImage& image = AddPicture(rect, background);
    image.SetType(UIImageType::Sliced);
    image.SetBorder(36, 32, 36, 36);
    auto& button = rect.Object().AddComponent<UIButton>();
    const float iconRoom = icon.empty() ? 0.0f : 56.0f;
    if (!icon.empty()) {
        RectTransform& iconRect = Widget(scene, rect.Object(), "icon", {0.0f, 0.5f}, {22.0f, 4.0f}, {56.0f, 56.0f}, {0.0f, 0.5f});
        AddPicture(iconRect, icon).SetRaycastTarget(false);
    }
    RectTransform& labelRect = Widget(scene, rect.Object(), "label", {0.5f, 0.5f}, {iconRoom * 0.5f, 4.0f},
                                      {250.0f - iconRoom, 60.0f}, {0.5f, 0.5f});
    UIText& text = AddLabel(labelRect, label, 34.0f);
    text.SetAutoSize(true, 20.0f);
    if (labelText) *labelText = &text;
    return button;
}

}  // namespace

LevelUIController& BuildLevelInterface(Scene& scene, LevelControls*& controls) {
    GameObject& root = scene.CreateObject("LevelUI", nullptr, false);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(10);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1280.0f, 720.0f});
    scaler.SetMatchWidthOrHeight(1.0f);
    // Tall and very wide windows get a canvas at least 1280 x 720 units, so that nothing overlaps.
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    auto& ui = root.AddComponent<LevelUIController>();
    WindowButtons windowButtons;
    ui.uiCanvasScaler = &scaler;
    ui.exits.restart = [] { RunRestart::Restart(); };
    ui.exits.retryOffered = [] { return RunRestart::RetryOffered(); };
    ui.exits.toGarage = [] { SceneController::LoadScene("menu", LoadingScene::GameToMenu); };
    ui.restarted = RunRestart::TakeRestarted();

    // Dashboard, top left: fuel, speed, turbo.
    ui.fuelHand = &Gauge(scene, root, "fuel", {78.0f, -80.0f}, 0.72f);
    ui.speedHand = &Gauge(scene, root, "speed", {238.0f, -106.0f}, 0.72f);
    ui.turboHand = &Gauge(scene, root, "turbo", {398.0f, -80.0f}, 0.72f);
    ui.fuelHandLeftRightAngle = {65.0f, -65.0f};
    ui.speedHandLeftRightAngle = {120.0f, -120.0f};
    ui.turboHandLeftRightAngle = {65.0f, -65.0f};

    // Distance bar, top right of the gauges.
    RectTransform& track = Widget(scene, root, "distanceTrack", {0.5f, 1.0f}, {215.0f, -64.0f}, {560.0f, 40.0f}, {0.5f, 0.5f});
    UIImage& trackImage = AddPicture(track, "ui/distance_track.png");
    trackImage.SetType(UIImageType::Sliced);
    trackImage.SetBorder(20, 20, 20, 20);
    trackImage.SetRaycastTarget(false);
    RectTransform& fillRect = Widget(scene, track.Object(), "distanceBar", {0.5f, 0.5f}, {0.0f, 0.0f}, {542.0f, 22.0f}, {0.5f, 0.5f});
    UIImage& fill = AddPicture(fillRect, "ui/distance_fill.png");
    fill.SetType(UIImageType::Filled);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    ui.distanceBar = &fill;
    auto marker = [&](const std::string& name, const std::string& sprite) -> RectTransform& {
        SpritePtr s = Sprite::Load(sprite);
        RectTransform& r = Widget(scene, fillRect.Object(), name, {0.0f, 0.5f}, {0.0f, 0.0f}, PictureSize(sprite), s->Pivot());
        AddPicture(r, sprite).SetRaycastTarget(false);
        return r;
    };
    for (int k = 0; k < 3; ++k)
        ui.distanceBarTents.push_back(&marker("tent_" + std::to_string(k), k == 2 ? "ui/distance_finish.png" : "ui/distance_tent.png"));
    ui.bestDistanceMarker = &marker("bestDistance", "ui/distance_best.png");
    // The ghost's marker: the car's, washed and see-through, under the car's own.
    {
        SpritePtr s = Sprite::LoadWashed("ui/distance_car.png", Color{0.78f, 0.9f, 1.0f, 1.0f}, 0.5f);
        RectTransform& r = Widget(scene, fillRect.Object(), "ghostMarker", {0.0f, 0.5f}, {0.0f, 0.0f},
                                  PictureSize("ui/distance_car.png"), s->Pivot());
        UIImage& image = r.Object().AddComponent<UIImage>();
        image.SetSprite(s);
        image.SetRaycastTarget(false);
        image.SetAlpha(0.6f);
        r.Object().SetActive(false);
        ui.ghostDistanceMarker = &r;
    }
    ui.distanceBarActualDistanceMarker = &marker("carMarker", "ui/distance_car.png");

    // Bullet counter, under the distance bar.
    RectTransform& bullets = Widget(scene, root, "bulletBar", {0.5f, 1.0f}, {430.0f, -130.0f}, {150.0f, 64.0f}, {0.5f, 0.5f});
    ui.bulletBar = &bullets.Object();
    RectTransform& bulletIcon = Widget(scene, bullets.Object(), "icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    AddPicture(bulletIcon, "ui/bullet.png").SetRaycastTarget(false);
    RectTransform& bulletCount = Widget(scene, bullets.Object(), "count", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 60.0f});
    ui.bulletCounterText = &AddLabel(bulletCount, "0", 40.0f, TextAlignH::Left);

    // Touch buttons for the thumbs.
    UIButton& left = HoldButton(scene, root, "tilt_left", {0.0f, 0.0f}, {30.0f, 30.0f}, &LevelUIController::TurnLeft,
                                &LevelUIController::TurnUp, ui);
    UIButton& right = HoldButton(scene, root, "tilt_right", {0.0f, 0.0f}, {234.0f, 30.0f}, &LevelUIController::TurnRight,
                                 &LevelUIController::TurnUp, ui);
    UIButton& gas = HoldButton(scene, root, "gas", {1.0f, 0.0f}, {-30.0f, 30.0f}, &LevelUIController::GasDown,
                               &LevelUIController::GasUp, ui);
    UIButton& turbo = HoldButton(scene, root, "turbo", {1.0f, 0.0f}, {-210.0f, 30.0f}, &LevelUIController::TurboDown,
                                 &LevelUIController::TurboUp, ui);
    ui.gasButton = gas.Object().GetComponent<RectTransform>();
    ui.turboButton = turbo.Object().GetComponent<RectTransform>();

    // The tutorial's dimming layer: a hinted button is lifted above it.
    RectTransform& dimRect = Widget(scene, root, "tutorialFader", {0.5f, 0.5f}, {}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    dimRect.SetStretch();
    UIImage& dim = dimRect.Object().AddComponent<UIImage>();
    dim.SetColor(Color::Hex(0x000000, 0.0f));
    dim.SetRaycastTarget(false);
    dimRect.Object().SetActive(false);
    ui.tutorialFader = &dim;
    // The buttons draw under the dimming layer until a hint lifts one.
    for (UIButton* b : {&left, &right, &gas, &turbo}) b->GetTransform().SetSiblingIndex(dimRect.GetTransform().SiblingIndex() - 1);

    // Tutorial hints over the buttons.
    ui.gasHoldText = &Hint(scene, root, "gasHold", *ui.gasButton, Control::Gas);
    ui.turboHoldText = &Hint(scene, root, "turboHold", *ui.turboButton, Control::Turbo);
    ui.leftTurnHoldText = &Hint(scene, root, "leftTurnHold", *left.Object().GetComponent<RectTransform>(), Control::Left);
    ui.rightTurnHoldText = &Hint(scene, root, "rightTurnHold", *right.Object().GetComponent<RectTransform>(), Control::Right);

    // Warnings, centre.
    auto& warnings = root.AddComponent<WarningTexts>();
    for (int i = 0; i < 2; ++i) {
        RectTransform& slot = Widget(scene, root, "warning_" + std::to_string(i), {0.5f, 0.5f}, {0.0f, 150.0f - i * 70.0f},
                                     {900.0f, 64.0f}, {0.5f, 0.5f});
        UIText& text = AddLabel(slot, "", 52.0f);
        text.SetColor(Color::Hex(0xff5a3c));
        slot.Object().SetActive(false);
        warnings.warningTexts.push_back(&text);
    }
    ui.warnings = &warnings;

    // The intro of the tutorial: a panel whose text types itself out; a tap skips, NEXT closes it.
    RectTransform& introRect = Widget(scene, root, "intro", {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 460.0f}, {0.5f, 0.5f});
    UIImage& introImage = AddPicture(introRect, "ui/panel.png");
    introImage.SetType(UIImageType::Sliced);
    introImage.SetBorder(32, 32, 32, 32);
    auto& introSkip = introRect.Object().AddComponent<UIButton>();
    introSkip.SetPressedScale(1.0f);
    introSkip.SetTints(Color::White(), Color::White(), Color::White());  // the panel stays as it is once typed
    RectTransform& introTextRect = Widget(scene, introRect.Object(), "text", {0.5f, 0.5f}, {0.0f, 50.0f}, {820.0f, 300.0f}, {0.5f, 0.5f});
    // Left-aligned: a typed line grows from where it will stay.
    UIText& introText = AddLabel(introTextRect, TextManager::introText, 32.0f, TextAlignH::Left);
    introText.SetWrap(true);
    introText.SetBold(false);
    RectTransform& nextRect = Widget(scene, introRect.Object(), "next", {0.5f, 0.0f}, {0.0f, 30.0f}, {260.0f, 90.0f}, {0.5f, 0.0f});
    UIImage& nextImage = AddPicture(nextRect, "ui/button_green.png");
    nextImage.SetType(UIImageType::Sliced);
    nextImage.SetBorder(36, 32, 36, 36);
    auto& next = nextRect.Object().AddComponent<UIButton>();
    RectTransform& nextLabel = Widget(scene, nextRect.Object(), "label", {0.5f, 0.5f}, {0.0f, 4.0f}, {240.0f, 60.0f}, {0.5f, 0.5f});
    AddLabel(nextLabel, TextManager::nextText, 34.0f);
    nextRect.Object().SetActive(false);
    auto& typewriter = introRect.Object().AddComponent<TypeWriterEffect>();
    typewriter.typewriterText = &introText;
    typewriter.skipButton = &introSkip;
    typewriter.nextButton = &next;
    windowButtons.introSkip = &introSkip;
    windowButtons.introNext = &next;
    typewriter.levelUIController = &ui;
    introRect.Object().SetActive(false);
    ui.intro = &introRect.Object();
    ui.introTW = &typewriter;

    // The turbo lesson's window, shown once after the first turbo is fitted.
    RectTransform& turboWindow = Widget(scene, root, "turboTutorialWindow", {0.5f, 0.5f},
                                        {0.0f, LevelUIController::kPauseWindowHiddenY}, {820.0f, 420.0f}, {0.5f, 0.5f});
    UIImage& turboWindowImage = AddPicture(turboWindow, "ui/panel.png");
    turboWindowImage.SetType(UIImageType::Sliced);
    turboWindowImage.SetBorder(32, 32, 32, 32);
    const std::string* lessons[] = {&TextManager::turboWindow1Text, &TextManager::turboWindow2Text, &TextManager::turboWindow3Text};
    for (int i = 0; i < 3; ++i) {
        RectTransform& line = Widget(scene, turboWindow.Object(), "line", {0.5f, 1.0f}, {0.0f, -60.0f - i * 70.0f}, {760.0f, 60.0f},
                                     {0.5f, 0.5f});
        UIText& text = AddLabel(line, *lessons[i], i == 0 ? 40.0f : 28.0f);
        text.SetWrap(true);
    }
    RectTransform& closeRect = Widget(scene, turboWindow.Object(), "close", {0.5f, 0.0f}, {0.0f, 30.0f}, {220.0f, 90.0f}, {0.5f, 0.0f});
    UIImage& closeImage = AddPicture(closeRect, "ui/button_green.png");
    closeImage.SetType(UIImageType::Sliced);
    closeImage.SetBorder(36, 32, 36, 36);
    auto& close = closeRect.Object().AddComponent<UIButton>();
    close.AddListener([&ui] { ui.CloseTutorialWindow(); });
    windowButtons.turboClose = &close;
    RectTransform& okLabel = Widget(scene, closeRect.Object(), "label", {0.5f, 0.5f}, {0.0f, 4.0f}, {200.0f, 60.0f}, {0.5f, 0.5f});
    AddLabel(okLabel, "OK", 36.0f);
    turboWindow.Object().SetActive(false);
    ui.turboTutorialWindow = &turboWindow;

    // The result screen waits below the view until the run ends.
    RectTransform& result = Widget(scene, root, "resultScreenWindow", {0.5f, 0.5f}, {0.0f, LevelUIController::kPauseWindowHiddenY},
                                   {760.0f, 640.0f}, {0.5f, 0.5f});
    UIImage& resultImage = AddPicture(result, "ui/panel.png");
    resultImage.SetType(UIImageType::Sliced);
    resultImage.SetBorder(32, 32, 32, 32);
    GameObject& sheet = result.Object();
    ui.resultScreenWindow = &result;
    RectTransform& header = Widget(scene, sheet, "header", {0.5f, 1.0f}, {0.0f, -58.0f}, {700.0f, 70.0f}, {0.5f, 0.5f});
    ui.resScrn_headerText = &AddLabel(header, "", 50.0f);
    RectTransform& barTrack = Widget(scene, sheet, "distanceTrack", {0.5f, 1.0f}, {0.0f, -130.0f}, {620.0f, 40.0f}, {0.5f, 0.5f});
    UIImage& barTrackImage = AddPicture(barTrack, "ui/distance_track.png");
    barTrackImage.SetType(UIImageType::Sliced);
    barTrackImage.SetBorder(20, 20, 20, 20);
    RectTransform& barFill = Widget(scene, barTrack.Object(), "distanceBar", {0.5f, 0.5f}, {}, {602.0f, 22.0f}, {0.5f, 0.5f});
    UIImage& barFillImage = AddPicture(barFill, "ui/distance_fill.png");
    barFillImage.SetType(UIImageType::Filled);
    barFillImage.SetFillAmount(0.0f);
    ui.resScrn_distanceBar = &barFillImage;
    {
        SpritePtr best = Sprite::Load("ui/distance_best.png");
        RectTransform& r = Widget(scene, barFill.Object(), "best", {0.0f, 0.5f}, {}, PictureSize("ui/distance_best.png"), best->Pivot());
        AddPicture(r, "ui/distance_best.png").SetRaycastTarget(false);
        ui.resScrn_bestDistanceMarker = &r;
    }
    struct Row {
        const char* icon;
        std::string label;
        UIText** value;
        UIText** diff;
        UIText** coins;
    };
    const Row rows[] = {
        {"ui/icon_distance.png", TextManager::distanceText, &ui.resScrn_distanceText, &ui.resScrn_distanceDiffText,
         &ui.resScrn_distanceCoinsText},
        {"ui/icon_zombie.png", TextManager::zombiesHitsText, &ui.resScrn_zombiesHitText, &ui.resScrn_zombiesHitDiffText,
         &ui.resScrn_zombiesHitCoinsText},
        {"ui/icon_speed.png", TextManager::averageSpeedText, &ui.resScrn_averageSpeedText,
         &ui.resScrn_averageSpeedDiffText, &ui.resScrn_averageSpeedCoinsText},
    };
    for (int i = 0; i < 3; ++i) {
        const float y = 84.0f - i * 78.0f;
        RectTransform& icon = Widget(scene, sheet, "rowIcon", {0.5f, 0.5f}, {-320.0f, y}, {64.0f, 64.0f}, {0.5f, 0.5f});
        AddPicture(icon, rows[i].icon).SetRaycastTarget(false);
        RectTransform& label = Widget(scene, sheet, "rowLabel", {0.5f, 0.5f}, {-280.0f, y + 16.0f}, {260.0f, 30.0f}, {0.0f, 0.5f});
        UIText& labelText = AddLabel(label, rows[i].label, 22.0f, TextAlignH::Left);
        labelText.SetColor(Color::Hex(0xc9c0b5));
        RectTransform& value = Widget(scene, sheet, "rowValue", {0.5f, 0.5f}, {-280.0f, y - 14.0f}, {220.0f, 40.0f}, {0.0f, 0.5f});
        *rows[i].value = &AddLabel(value, "", 34.0f, TextAlignH::Left);
        RectTransform& diff = Widget(scene, sheet, "rowDiff", {0.5f, 0.5f}, {40.0f, y}, {170.0f, 40.0f}, {0.5f, 0.5f});
        *rows[i].diff = &AddLabel(diff, "", 30.0f);
        RectTransform& coins = Widget(scene, sheet, "rowCoins", {0.5f, 0.5f}, {330.0f, y}, {200.0f, 40.0f}, {1.0f, 0.5f});
        UIText& coinText = AddLabel(coins, "", 34.0f, TextAlignH::Right);
        coinText.SetColor(Color::Hex(0xffd966));
        *rows[i].coins = &coinText;
    }
    RectTransform& totalLabel = Widget(scene, sheet, "totalLabel", {0.5f, 0.5f}, {-280.0f, -150.0f}, {300.0f, 50.0f}, {0.0f, 0.5f});
    AddLabel(totalLabel, TextManager::totalCoinsText, 32.0f, TextAlignH::Left);
    RectTransform& total = Widget(scene, sheet, "totalCoins", {0.5f, 0.5f}, {330.0f, -150.0f}, {260.0f, 56.0f}, {1.0f, 0.5f});
    UIText& totalText = AddLabel(total, "", 44.0f, TextAlignH::Right);
    totalText.SetColor(Color::Hex(0xffd966));
    ui.resScrn_totalCoinsText = &totalText;
    // Retry and garage side by side at the bottom, below the total; the row centres whichever show.
    RectTransform& buttonRow = Widget(scene, sheet, "buttons", {0.5f, 0.0f}, {0.0f, 32.0f}, {700.0f, 96.0f}, {0.5f, 0.0f});
    auto& rowLayout = buttonRow.Object().AddComponent<HorizontalLayoutGroup>();
    rowLayout.SetSpacing(36.0f);
    rowLayout.SetChildAlignment(UIAlignment::MiddleCenter);
    UIText* retryLabelText = nullptr;
    UIButton& retryButton = LabelButton(scene, buttonRow.Object(), "retryButton", "ui/button.png", TextManager::restartText,
                                        "ui/icon_restart.png", &retryLabelText);
    retryButton.AddListener([&ui] { ui.RetryFromResultScreen(); });
    UIText* garageLabelText = nullptr;
    UIButton& garageButton = LabelButton(scene, buttonRow.Object(), "garageButton", "ui/button_green.png",
                                         TextManager::garageText, "", &garageLabelText);
    garageButton.AddListener([&ui] { ui.BackToGarageFromResultScreen(); });
    garageLabelText->SetAlpha(0.4f);
    retryLabelText->SetAlpha(0.4f);
    ui.resScrn_garageButton = &garageButton;
    ui.resScrn_garageButtonText = garageLabelText;
    ui.resScrn_retryButton = &retryButton;
    ui.resScrn_retryButtonText = retryLabelText;
    windowButtons.resultRetry = &retryButton;
    windowButtons.resultGarage = &garageButton;
    sheet.SetActive(false);
    // Faded and locked until the count-up ends.
    garageButton.SetInteractable(false);
    retryButton.SetInteractable(false);

    // The skip area over the whole screen, above the result window while it counts up.
    RectTransform& skip = Widget(scene, root, "resultScreenSkip", {0.5f, 0.5f}, {}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    skip.SetStretch();
    UIImage& skipImage = skip.Object().AddComponent<UIImage>();
    skipImage.SetColor(Color::Hex(0x000000, 0.0f));
    skip.Object().AddComponent<UIButton>().AddListener([&ui] { ui.SkipResultScreenAnimation(); });
    skip.Object().SetActive(false);
    ui.resultScreenSkipGO = &skip.Object();

    // The pause button and the pause window, which waits below the screen.
    RectTransform& pauseRect = Widget(scene, root, "btn_pause", {1.0f, 1.0f}, {-24.0f, -24.0f}, PictureSize("ui/btn_pause.png"));
    AddPicture(pauseRect, "ui/btn_pause.png");
    pauseRect.Object().AddComponent<UIButton>().AddListener([&ui] { ui.PauseButtonPressed(); });

    // The fader covers the scene as it opens and lifts when the run is ready; it also dims the stage
    // behind the windows, which are drawn over it.
    RectTransform& faderRect = Widget(scene, root, "fader", {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    faderRect.SetStretch();
    UIImage& faderImage = faderRect.Object().AddComponent<UIImage>();
    faderImage.SetColor(Color::Hex(0x000000, 1.0f));
    faderImage.SetRaycastTarget(false);
    ui.fader = &faderImage;
    // The intro, the turbo window, the result screen and its skip area draw over the fader, like the
    // pause window made next.
    introRect.GetTransform().SetAsLastSibling();
    turboWindow.GetTransform().SetAsLastSibling();
    result.GetTransform().SetAsLastSibling();
    skip.GetTransform().SetAsLastSibling();

    RectTransform& window = Widget(scene, root, "pauseWindow", {0.5f, 0.5f}, {0.0f, LevelUIController::kPauseWindowHiddenY},
                                   {560.0f, 460.0f}, {0.5f, 0.5f});
    UIImage& windowImage = AddPicture(window, "ui/panel.png");
    windowImage.SetType(UIImageType::Sliced);
    windowImage.SetBorder(32, 32, 32, 32);
    RectTransform& pauseTitle = Widget(scene, window.Object(), "title", {0.5f, 1.0f}, {0.0f, -62.0f}, {500.0f, 70.0f}, {0.5f, 0.5f});
    AddLabel(pauseTitle, TextManager::pauseText, 52.0f);
    ui.btnBgs = {Sprite::Load("ui/switch_on.png"), Sprite::Load("ui/switch_off.png")};
    auto windowButton = [&](const std::string& name, const std::string& background, const std::string& icon, Vec2 position,
                            Vec2 size, GameObject** offIcon) -> UIButton& {
        RectTransform& rect = Widget(scene, window.Object(), name, {0.5f, 0.5f}, position, size, {0.5f, 0.5f});
        UIImage& image = AddPicture(rect, background);
        if (background.find("button") != std::string::npos) {
            image.SetType(UIImageType::Sliced);
            image.SetBorder(36, 32, 36, 36);
        }
        auto& button = rect.Object().AddComponent<UIButton>();
        RectTransform& iconRect = Widget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f}, {0.5f, 0.5f});
        AddPicture(iconRect, icon).SetRaycastTarget(false);
        if (offIcon) {
            RectTransform& off = Widget(scene, rect.Object(), "off", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f}, {0.5f, 0.5f});
            AddPicture(off, "ui/icon_off.png").SetRaycastTarget(false);
            *offIcon = &off.Object();
        }
        return button;
    };
    UIButton& music = windowButton("music", "ui/switch_on.png", "ui/icon_music.png", {-90.0f, 40.0f}, {136.0f, 136.0f}, &ui.musicOffIcon);
    ui.musicButtonBg = music.Object().GetComponent<UIImage>();
    music.AddListener([&ui] { ui.MusicButtonPressed(); });
    UIButton& sound = windowButton("sound", "ui/switch_on.png", "ui/icon_sound.png", {90.0f, 40.0f}, {136.0f, 136.0f}, &ui.soundOffIcon);
    ui.soundButtonBg = sound.Object().GetComponent<UIImage>();
    sound.AddListener([&ui] { ui.SoundButtonPressed(); });
    UIButton& restart = windowButton("restart", "ui/button.png", "ui/icon_restart.png", {-160.0f, -130.0f}, {140.0f, 110.0f}, nullptr);
    restart.AddListener([&ui] { ui.RestartGame(); });
    UIButton& resume = windowButton("resume", "ui/button_green.png", "ui/icon_resume.png", {0.0f, -130.0f}, {140.0f, 110.0f}, nullptr);
    resume.AddListener([&ui] { ui.ContinuePlay(); });
    UIButton& toGarage = windowButton("garage", "ui/button.png", "ui/icon_garage.png", {160.0f, -130.0f}, {140.0f, 110.0f}, nullptr);
    toGarage.AddListener([&ui] { ui.BackToGarage(); });
    windowButtons.pause = {&music, &sound, &restart, &resume, &toGarage};
    windowButtons.pauseResume = &resume;
    window.Object().SetActive(false);
    ui.pauseWindow = &window;

    auto& keys = root.AddComponent<LevelControls>();
    keys.levelUIController = &ui;
    keys.gasButton = &gas;
    keys.turboButton = &turbo;
    keys.leftButton = &left;
    keys.rightButton = &right;
    controls = &keys;
    AddWindowFocus(ui, windowButtons);
    root.SetActive(true);
    return ui;
}

}  // namespace hh
