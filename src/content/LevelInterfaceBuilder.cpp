#include "content/LevelInterfaceBuilder.h"

#include <string>

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "text/TextManager.h"
#include "ui/level/LevelControls.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/RunOverPanel.h"
#include "ui/level/WarningTexts.h"

namespace hh {
namespace {

const Color kTextOutline = Color::Hex(0x1f1a17);

// A widget under parent, anchored at `anchor` of the parent (and pivoting there too unless told).
RectTransform& Widget(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Vec2 pivot = {-1.0f, -1.0f}) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot.x < 0.0f ? anchor : pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return rect;
}

UIImage& Picture(RectTransform& rect, const std::string& sprite) {
    auto& image = rect.Object().AddComponent<UIImage>();
    image.SetSprite(Sprite::Load(sprite));
    return image;
}

Vec2 PictureSize(const std::string& sprite) {
    SpritePtr s = Sprite::Load(sprite);
    return {static_cast<float>(s->Rect().w), static_cast<float>(s->Rect().h)};
}

UIText& Label(RectTransform& rect, const std::string& text, float size, TextAlignH align = TextAlignH::Center) {
    auto& label = rect.Object().AddComponent<UIText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetAlignment(align, TextAlignV::Middle);
    label.SetOutline(kTextOutline, 3.0f);
    return label;
}

// A gauge face with its hand turning about the face's centre.
Transform& Gauge(Scene& scene, GameObject& parent, const std::string& name, Vec2 position, float scale) {
    const std::string face = "ui/gauge_" + name + ".png", hand = "ui/hand_" + name + ".png";
    RectTransform& dial = Widget(scene, parent, "gauge_" + name, {0.0f, 1.0f}, position, PictureSize(face), {0.5f, 0.5f});
    Picture(dial, face).SetRaycastTarget(false);
    dial.GetTransform().SetLocalScale(scale);
    SpritePtr handSprite = Sprite::Load(hand);
    RectTransform& needle = Widget(scene, dial.Object(), "hand_" + name, {0.5f, 0.5f}, {0.0f, 0.0f}, PictureSize(hand),
                                   handSprite->Pivot());
    Picture(needle, hand).SetRaycastTarget(false);
    return needle.GetTransform();
}

// A hold button: its picture swaps while pressed; press and release go to the controller.
UIButton& HoldButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     void (LevelUIController::*down)(), void (LevelUIController::*up)(), LevelUIController& ui) {
    const std::string normal = "ui/btn_" + name + ".png", pressed = "ui/btn_" + name + "_pressed.png";
    RectTransform& rect = Widget(scene, parent, "btn_" + name, anchor, position, PictureSize(normal));
    UIImage& image = Picture(rect, normal);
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

UIText& Hint(Scene& scene, GameObject& parent, const std::string& name, RectTransform& over) {
    const UIRect r = over.Rect();
    RectTransform& rect = Widget(scene, parent, name, over.AnchorMin(), over.AnchoredPosition() + Vec2{0.0f, r.height + 20.0f},
                                 {220.0f, 50.0f});
    rect.SetPivot(over.Pivot());
    UIText& text = Label(rect, TextManager::holdText, 34.0f);
    text.SetColor(Color::Hex(0xffe14d));
    rect.Object().SetActive(false);
    return text;
}

}  // namespace

LevelUIController& BuildLevelInterface(Scene& scene, LevelControls*& controls) {
    GameObject& root = scene.CreateObject("LevelUI", nullptr, false);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(10);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1280.0f, 720.0f});
    scaler.SetMatchWidthOrHeight(1.0f);
    auto& ui = root.AddComponent<LevelUIController>();
    ui.uiCanvasScaler = &scaler;

    // Dashboard, top left: fuel, speed, turbo.
    ui.fuelHand = &Gauge(scene, root, "fuel", {78.0f, -80.0f}, 0.72f);
    ui.speedHand = &Gauge(scene, root, "speed", {238.0f, -106.0f}, 0.72f);
    ui.turboHand = &Gauge(scene, root, "turbo", {398.0f, -80.0f}, 0.72f);
    ui.fuelHandLeftRightAngle = {65.0f, -65.0f};
    ui.speedHandLeftRightAngle = {120.0f, -120.0f};
    ui.turboHandLeftRightAngle = {65.0f, -65.0f};

    // Distance bar, top right of the gauges.
    RectTransform& track = Widget(scene, root, "distanceTrack", {0.5f, 1.0f}, {215.0f, -64.0f}, {560.0f, 40.0f}, {0.5f, 0.5f});
    UIImage& trackImage = Picture(track, "ui/distance_track.png");
    trackImage.SetType(UIImageType::Sliced);
    trackImage.SetBorder(20, 20, 20, 20);
    trackImage.SetRaycastTarget(false);
    RectTransform& fillRect = Widget(scene, track.Object(), "distanceBar", {0.5f, 0.5f}, {0.0f, 0.0f}, {542.0f, 22.0f}, {0.5f, 0.5f});
    UIImage& fill = Picture(fillRect, "ui/distance_fill.png");
    fill.SetType(UIImageType::Filled);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    ui.distanceBar = &fill;
    auto marker = [&](const std::string& name, const std::string& sprite) -> RectTransform& {
        SpritePtr s = Sprite::Load(sprite);
        RectTransform& r = Widget(scene, fillRect.Object(), name, {0.0f, 0.5f}, {0.0f, 0.0f}, PictureSize(sprite), s->Pivot());
        Picture(r, sprite).SetRaycastTarget(false);
        return r;
    };
    for (int k = 0; k < 3; ++k)
        ui.distanceBarTents.push_back(&marker("tent_" + std::to_string(k), k == 2 ? "ui/distance_finish.png" : "ui/distance_tent.png"));
    ui.bestDistanceMarker = &marker("bestDistance", "ui/distance_best.png");
    ui.distanceBarActualDistanceMarker = &marker("carMarker", "ui/distance_car.png");

    // Bullet counter, under the distance bar.
    RectTransform& bullets = Widget(scene, root, "bulletBar", {0.5f, 1.0f}, {430.0f, -130.0f}, {150.0f, 64.0f}, {0.5f, 0.5f});
    ui.bulletBar = &bullets.Object();
    RectTransform& bulletIcon = Widget(scene, bullets.Object(), "icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    Picture(bulletIcon, "ui/bullet.png").SetRaycastTarget(false);
    RectTransform& bulletCount = Widget(scene, bullets.Object(), "count", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 60.0f});
    ui.bulletCounterText = &Label(bulletCount, "0", 40.0f, TextAlignH::Left);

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

    // Tutorial hints over the buttons.
    ui.gasHoldText = &Hint(scene, root, "gasHold", *ui.gasButton);
    ui.turboHoldText = &Hint(scene, root, "turboHold", *ui.turboButton);
    ui.leftTurnHoldText = &Hint(scene, root, "leftTurnHold", *left.Object().GetComponent<RectTransform>());
    ui.rightTurnHoldText = &Hint(scene, root, "rightTurnHold", *right.Object().GetComponent<RectTransform>());

    // Warnings, centre.
    auto& warnings = root.AddComponent<WarningTexts>();
    for (int i = 0; i < 2; ++i) {
        RectTransform& slot = Widget(scene, root, "warning_" + std::to_string(i), {0.5f, 0.5f}, {0.0f, 150.0f - i * 70.0f},
                                     {900.0f, 64.0f}, {0.5f, 0.5f});
        UIText& text = Label(slot, "", 52.0f);
        text.SetColor(Color::Hex(0xff5a3c));
        slot.Object().SetActive(false);
        warnings.warningTexts.push_back(&text);
    }
    ui.warnings = &warnings;

    // The end-of-run panel.
    auto& runOver = root.AddComponent<RunOverPanel>();
    RectTransform& dim = Widget(scene, root, "runOverDimmer", {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    dim.SetStretch();
    UIImage& dimImage = dim.Object().AddComponent<UIImage>();
    dimImage.SetColor(Color::Hex(0x120f14, 0.0f));
    dim.Object().SetActive(false);
    runOver.dimmer = &dimImage;
    RectTransform& panel = Widget(scene, root, "runOverPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 420.0f}, {0.5f, 0.5f});
    UIImage& panelImage = Picture(panel, "ui/panel.png");
    panelImage.SetType(UIImageType::Sliced);
    panelImage.SetBorder(32, 32, 32, 32);
    runOver.panel = &panel.Object();
    RectTransform& title = Widget(scene, panel.Object(), "title", {0.5f, 1.0f}, {0.0f, -60.0f}, {560.0f, 70.0f}, {0.5f, 0.5f});
    runOver.title = &Label(title, "", 48.0f);
    RectTransform& results = Widget(scene, panel.Object(), "results", {0.5f, 0.5f}, {0.0f, 20.0f}, {540.0f, 170.0f}, {0.5f, 0.5f});
    UIText& resultText = Label(results, "", 32.0f);
    resultText.SetBold(false);
    runOver.results = &resultText;
    auto panelButton = [&](const std::string& name, const std::string& sprite, Vec2 position, const std::string& text,
                           UIText** label) -> UIButton& {
        RectTransform& rect = Widget(scene, panel.Object(), name, {0.5f, 0.0f}, position, {220.0f, 96.0f}, {0.5f, 0.0f});
        UIImage& image = Picture(rect, sprite);
        image.SetType(UIImageType::Sliced);
        image.SetBorder(36, 32, 36, 36);
        auto& button = rect.Object().AddComponent<UIButton>();
        RectTransform& labelRect = Widget(scene, rect.Object(), "label", {0.5f, 0.5f}, {0.0f, 4.0f}, {200.0f, 60.0f}, {0.5f, 0.5f});
        UIText& l = Label(labelRect, text, 32.0f);
        if (label) *label = &l;
        return button;
    };
    runOver.restartButton = &panelButton("restart", "ui/button.png", {-130.0f, 40.0f}, TextManager::restartText, nullptr);
    runOver.nextButton = &panelButton("next", "ui/button_green.png", {130.0f, 40.0f}, TextManager::garageText, &runOver.nextLabel);
    panel.Object().SetActive(false);
    ui.runOverPanel = &runOver;

    // The pause button and the pause window, which waits below the screen.
    RectTransform& pauseRect = Widget(scene, root, "btn_pause", {1.0f, 1.0f}, {-24.0f, -24.0f}, PictureSize("ui/btn_pause.png"));
    Picture(pauseRect, "ui/btn_pause.png");
    pauseRect.Object().AddComponent<UIButton>().AddListener([&ui] {
        if (!ui.pauseWindow->Object().ActiveSelf()) ui.CallPauseMenu();
    });

    // The fader covers the scene as it opens and lifts when the run is ready; it also dims the stage
    // behind the windows, which are drawn over it.
    RectTransform& faderRect = Widget(scene, root, "fader", {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    faderRect.SetStretch();
    UIImage& faderImage = faderRect.Object().AddComponent<UIImage>();
    faderImage.SetColor(Color::Hex(0x000000, 1.0f));
    faderImage.SetRaycastTarget(false);
    ui.fader = &faderImage;
    // The end-of-run panel draws over the fader, like the pause window made next.
    runOver.dimmer->GetTransform().SetAsLastSibling();
    runOver.panel->GetTransform().SetAsLastSibling();

    RectTransform& window = Widget(scene, root, "pauseWindow", {0.5f, 0.5f}, {0.0f, LevelUIController::kPauseWindowHiddenY},
                                   {560.0f, 460.0f}, {0.5f, 0.5f});
    UIImage& windowImage = Picture(window, "ui/panel.png");
    windowImage.SetType(UIImageType::Sliced);
    windowImage.SetBorder(32, 32, 32, 32);
    RectTransform& pauseTitle = Widget(scene, window.Object(), "title", {0.5f, 1.0f}, {0.0f, -62.0f}, {500.0f, 70.0f}, {0.5f, 0.5f});
    Label(pauseTitle, TextManager::pauseText, 52.0f);
    ui.btnBgs = {Sprite::Load("ui/switch_on.png"), Sprite::Load("ui/switch_off.png")};
    auto windowButton = [&](const std::string& name, const std::string& background, const std::string& icon, Vec2 position,
                            Vec2 size, GameObject** offIcon) -> UIButton& {
        RectTransform& rect = Widget(scene, window.Object(), name, {0.5f, 0.5f}, position, size, {0.5f, 0.5f});
        UIImage& image = Picture(rect, background);
        if (background.find("button") != std::string::npos) {
            image.SetType(UIImageType::Sliced);
            image.SetBorder(36, 32, 36, 36);
        }
        auto& button = rect.Object().AddComponent<UIButton>();
        RectTransform& iconRect = Widget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f}, {0.5f, 0.5f});
        Picture(iconRect, icon).SetRaycastTarget(false);
        if (offIcon) {
            RectTransform& off = Widget(scene, rect.Object(), "off", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f}, {0.5f, 0.5f});
            Picture(off, "ui/icon_off.png").SetRaycastTarget(false);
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
    windowButton("restart", "ui/button.png", "ui/icon_restart.png", {-160.0f, -130.0f}, {140.0f, 110.0f}, nullptr)
        .AddListener([&ui] { ui.RestartGame(); });
    windowButton("resume", "ui/button_green.png", "ui/icon_resume.png", {0.0f, -130.0f}, {140.0f, 110.0f}, nullptr)
        .AddListener([&ui] { ui.ContinuePlay(); });
    windowButton("garage", "ui/button.png", "ui/icon_garage.png", {160.0f, -130.0f}, {140.0f, 110.0f}, nullptr)
        .AddListener([&ui] { ui.BackToGarage(); });
    window.Object().SetActive(false);
    ui.pauseWindow = &window;
    ui.resultScreenWindow = runOver.panel;

    auto& keys = root.AddComponent<LevelControls>();
    keys.levelUIController = &ui;
    keys.gasButton = &gas;
    keys.turboButton = &turbo;
    keys.leftButton = &left;
    keys.rightButton = &right;
    controls = &keys;
    root.SetActive(true);
    return ui;
}

}  // namespace hh
