#include "content/GarageSceneBuilder.h"

#include "content/WidgetKit.h"

#include <algorithm>
#include <string>

#include "audio/MenuMusicController.h"
#include "content/CarLayout.h"
#include "content/FlowScenes.h"
#include "core/CarUpgrades.h"
#include "core/GameData.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/CarUIObject.h"
#include "ui/garage/MenuController.h"
#include "ui/garage/TutorialArrowAnimation.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh {
namespace {

const Color kBackdrop = Color::Hex(0x2b2530);
const Color kWall = Color::Hex(0x3a3142);
const Color kFloor = Color::Hex(0x4a3f38);
const Color kGold = Color::Hex(0xffd966);

constexpr float kButtonSize = 140.0f;     // canvas units, an upgrade button
constexpr float kButtonSpacing = 10.0f;
constexpr float kBarHeight = 260.0f;      // the strip that holds the upgrade buttons
constexpr float kCarUnitsPerPixel = 0.8f;  // car pictures on the garage screen
constexpr float kCarPixelsPerUnit = 128.0f;  // car geometry files: picture pixels per world unit
const Vec2 kCarPosition{-150.0f, -10.0f};   // centre of the car display from the screen centre
const Vec2 kPlayPosition{440.0f, MenuController::kButtonsInY};

const char* const kUpgradeIcons[kCarUpgradeKinds] = {
    "ui/upgrade_0_turbo.png",  "ui/upgrade_1_wheel.png",  "ui/upgrade_2_armor.png",  "ui/upgrade_3_gun.png",
    "ui/upgrade_4_fuel.png",   "ui/upgrade_5_weight.png", "ui/upgrade_6_engine.png", "ui/upgrade_7_transmission.png"};

// Garage pictures take no touches unless told.
UIImage& Picture(RectTransform& rect, const std::string& sprite, bool hits = false) { return AddPicture(rect, sprite, hits); }

UIImage& Plain(RectTransform& rect, Color color) {
    auto& image = rect.Object().AddComponent<UIImage>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

UIImage& Panel(RectTransform& rect, const std::string& sprite, bool hits) {
    UIImage& image = Picture(rect, sprite, hits);
    image.SetType(UIImageType::Sliced);
    image.SetBorder(32, 32, 32, 32);
    return image;
}

// A green or red push button with a label on it.
UIButton& TextButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                     Vec2 position, Vec2 size, const std::string& text, float textSize, UIText** label = nullptr) {
    RectTransform& rect = MakeWidget(scene, parent, name, anchor, position, size);
    UIImage& image = Picture(rect, sprite, true);
    image.SetType(UIImageType::Sliced);
    image.SetBorder(36, 32, 36, 36);
    auto& button = rect.Object().AddComponent<UIButton>();
    RectTransform& textRect = MakeWidget(scene, rect.Object(), "label", {0.5f, 0.5f}, {0.0f, 4.0f}, size - Vec2{20.0f, 16.0f});
    UIText& t = AddLabel(textRect, text, textSize);
    t.SetAutoSize(true, 18.0f);
    t.SetWrap(false);
    if (label) *label = &t;
    return button;
}

// A tutorial arrow pointing down at what is under it, bobbing while shown. Starts hidden.
GameObject& Arrow(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    RectTransform& group = MakeWidget(scene, parent, name, anchor, position, {79.0f, 99.0f});
    RectTransform& arrow = MakeWidget(scene, group.Object(), "arrow", {0.5f, 0.5f}, {}, {79.0f, 99.0f});
    Picture(arrow, "ui/arrow_tutorial.png");
    group.Object().AddComponent<TutorialArrowAnimation>().arrows = {&arrow};
    group.Object().SetActive(false);
    return group.Object();
}

CarLayout LoadLayout(int car) {
    const std::string name = "sprites/cars/car_" + std::to_string(car) + ".txt";
    std::string error;
    if (std::optional<std::string> text = Resources::ReadText(name))
        if (std::optional<CarLayout> layout = CarLayout::Parse(*text, name, error)) return *layout;
    if (!error.empty()) Log::Warn("garage: " + error + "; the car is shown without its parts");
    CarLayout plain;
    plain.body = {"cars/car_" + std::to_string(car) + "/body.png", {0.0f, 0.38f}, 0};
    plain.wheels = {{{-1.3f, -0.45f}, 0.46f}, {{1.3f, -0.45f}, 0.46f}};
    plain.wheelPictures = {{"cars/car_" + std::to_string(car) + "/wheel_0.png", {}, 1}};
    return plain;
}

// One car's picture from its geometry file: the parts behind the body, the body, the parts in front, then
// the wheels. Every part but the wheels rides on the body, so that the bounce carries them.
CarUIObject& CarDisplay(Scene& scene, GameObject& parent, int car, MenuMusicController& music) {
    const CarLayout layout = LoadLayout(car);
    RectTransform& root = MakeWidget(scene, parent, "car_" + std::to_string(car), {0.5f, 0.5f}, kCarPosition, {600.0f, 300.0f});
    auto& display = root.Object().AddComponent<CarUIObject>();
    display.carId = car;
    display.unitsPerPixel = kCarUnitsPerPixel;
    display.menuMusicController = &music;
    const float unit = kCarPixelsPerUnit * kCarUnitsPerPixel;  // canvas units per world unit
    RectTransform& body = MakeWidget(scene, root.Object(), "body", {0.5f, 0.5f}, {}, {600.0f, 300.0f});
    display.carBody = &body;

    auto part = [&](const std::string& name, const CarLayout::Picture& p) -> RectTransform& {
        SpritePtr sprite = Sprite::Load(p.sprite);
        RectTransform& rect = MakeWidget(scene, body.Object(), name, {0.5f, 0.5f}, p.position * unit,
                                     {sprite->Rect().w * kCarUnitsPerPixel, sprite->Rect().h * kCarUnitsPerPixel});
        Picture(rect, p.sprite);
        return rect;
    };
    struct Placed {
        const CarLayout::Picture* picture;
        RectTransform** slot;
        int armor;
    };
    std::vector<Placed> parts;
    RectTransform* bodyRect = nullptr;
    parts.push_back({&layout.body, &bodyRect, -1});
    if (!layout.turbo.sprite.empty()) parts.push_back({&layout.turbo, &display.turbo, -1});
    if (!layout.gun.sprite.empty()) parts.push_back({&layout.gun, &display.gun, -1});
    display.armors.assign(layout.armors.size(), nullptr);
    for (size_t i = 0; i < layout.armors.size(); ++i) parts.push_back({&layout.armors[i], &display.armors[i], int(i)});
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Placed& a, const Placed& b) { return a.picture->layer < b.picture->layer; });
    for (const Placed& p : parts) {
        const std::string name = p.slot == &bodyRect ? "bodyPicture"
                                 : p.armor >= 0     ? "armor_" + std::to_string(p.armor)
                                 : p.slot == &display.turbo ? "turbo"
                                                            : "gun";
        *p.slot = &part(name, *p.picture);
    }
    for (RectTransform* armor : display.armors) armor->Object().SetActive(false);
    if (display.turbo) display.turbo->Object().SetActive(false);
    if (display.gun) display.gun->Object().SetActive(false);

    const std::string defaultWheel = layout.wheelPictures.empty() ? "" : layout.wheelPictures[0].sprite;
    for (size_t i = 1; i < layout.wheelPictures.size(); ++i)
        display.wheelSprites.push_back(Sprite::Load(layout.wheelPictures[i].sprite));
    for (size_t i = 0; i < layout.wheels.size() && !defaultWheel.empty(); ++i) {
        const float size = 2.0f * layout.wheels[i].radius * unit;
        RectTransform& wheel = MakeWidget(scene, root.Object(), "wheel_" + std::to_string(i), {0.5f, 0.5f},
                                      layout.wheels[i].position * unit, {size, size});
        display.wheelImgs.push_back(&Picture(wheel, defaultWheel));
    }
    root.Object().SetActive(false);
    return display;
}

UpgradeUIObject& UpgradeButton(Scene& scene, GameObject& bar, int kind, MenuController& menu) {
    RectTransform& rect = MakeWidget(scene, bar, "upgrade_" + std::to_string(kind), {0.0f, 1.0f}, {},
                                 {kButtonSize, kButtonSize});
    auto& upgrade = rect.Object().AddComponent<UpgradeUIObject>();
    upgrade.upgradeIndex = kind;
    upgrade.rectTransform = &rect;
    upgrade.menuController = &menu;
    upgrade.backgroundSprites = {Sprite::Load("ui/upgrade_bg_selected.png"), Sprite::Load("ui/upgrade_bg.png")};
    upgrade.barSprites = {Sprite::Load("ui/upgrade_bar_on.png"), Sprite::Load("ui/upgrade_bar_off.png")};
    UIImage& background = Picture(rect, "ui/upgrade_bg.png", true);
    upgrade.backgroundImg = &background;
    auto& button = rect.Object().AddComponent<UIButton>();
    button.SetTargetGraphic(&background);
    button.AddListener([&upgrade] { upgrade.OnClick(); });

    RectTransform& glow = MakeWidget(scene, rect.Object(), "glow", {0.5f, 0.5f}, {}, {kButtonSize, kButtonSize});
    upgrade.glowImg = &Picture(glow, "ui/upgrade_bg_selected.png");
    upgrade.glowImg->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});

    RectTransform& icon = MakeWidget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 16.0f}, {84.0f, 84.0f});
    Picture(icon, kUpgradeIcons[kind]);

    const int bars = GameData::GetMaxUpdateLevel(kind);
    constexpr float kBarW = 12.0f, kBarH = 19.0f, kBarGap = 2.0f;
    const float rowWidth = bars * kBarW + (bars - 1) * kBarGap;
    for (int i = 0; i < bars; ++i) {
        RectTransform& barRect = MakeWidget(scene, rect.Object(), "bar_" + std::to_string(i), {0.5f, 0.5f},
                                        {-rowWidth * 0.5f + kBarW * 0.5f + i * (kBarW + kBarGap), -38.0f},
                                        {kBarW, kBarH});
        upgrade.upgradeBarImgs.push_back(&Picture(barRect, "ui/upgrade_bar_off.png"));
    }
    RectTransform& price = MakeWidget(scene, rect.Object(), "price", {0.5f, 0.0f}, {0.0f, -22.0f}, {kButtonSize + 10.0f, 34.0f});
    UIText& priceText = AddLabel(price, "", 26.0f);
    priceText.SetColor(kGold);
    priceText.SetWrap(false);
    priceText.SetAutoSize(true, 14.0f);
    upgrade.upgradePriceText = &priceText;
    return upgrade;
}

void BuildUpgradeWindow(Scene& scene, GameObject& canvas, MenuController& menu) {
    RectTransform& window = MakeWidget(scene, canvas, "upgradeInfoWindow", {0.5f, 0.5f}, {0.0f, MenuController::kWindowOutY},
                                   {760.0f, 300.0f});
    Panel(window, "ui/panel.png", true);
    menu.upgradeInfoWindow = &window;
    RectTransform& header = MakeWidget(scene, window.Object(), "header", {0.5f, 1.0f}, {0.0f, -48.0f}, {640.0f, 60.0f});
    menu.upgradeWindowHeaderText = &AddLabel(header, "", 44.0f);
    menu.upgradeWindowHeaderText->SetWrap(false);
    menu.upgradeWindowHeaderText->SetAutoSize(true, 24.0f);
    RectTransform& info = MakeWidget(scene, window.Object(), "info", {0.5f, 0.5f}, {-110.0f, -30.0f}, {480.0f, 150.0f});
    UIText& infoText = AddLabel(info, "", 28.0f, TextAlignH::Left);
    infoText.SetAutoSize(true, 16.0f);
    infoText.SetOutline(kTextOutline, 2.0f);
    menu.upgradeWindowInfoText = &infoText;
    UIButton& buy = TextButton(scene, window.Object(), "buy", "ui/button_green.png", {1.0f, 0.0f}, {-130.0f, 80.0f},
                               {210.0f, 96.0f}, "", 36.0f, &menu.upgradeWindowBtnText);
    buy.AddListener([&menu] { menu.BuyUpgrade(); });
    menu.upgradeWindowBuyButton = &buy;
    UIButton& close = TextButton(scene, window.Object(), "close", "ui/button_red.png", {1.0f, 1.0f}, {-10.0f, -10.0f},
                                 {72.0f, 72.0f}, "X", 40.0f);
    close.AddListener([&menu] { menu.CloseActualWindow(); });
    // The tutorial points at the buy button.
    menu.buyButtonTutorialArrowsParenth =
        &Arrow(scene, buy.Object(), "buyArrow", {0.5f, 1.0f}, {0.0f, 60.0f});
    window.Object().SetActive(false);
}

// Music and sound switches, the language roll with its flag, the game's name and version.
void BuildSettingsWindow(Scene& scene, GameObject& canvas, MenuController& menu) {
    menu.windowFader = &AddFullScreenImage(scene, canvas, "windowFader", Color::Hex(0x000000, 0.0f));
    menu.windowFader->SetRaycastTarget(true);  // the garage under the window does not react
    menu.windowFader->Object().SetActive(false);
    RectTransform& window = MakeWidget(scene, canvas, "settingsWindow", {0.5f, 0.5f}, {0.0f, MenuController::kWindowOutY},
                                   {720.0f, 440.0f});
    Panel(window, "ui/panel.png", true);
    menu.settingsWindow = &window;
    GameObject& sheet = window.Object();
    RectTransform& header = MakeWidget(scene, sheet, "header", {0.5f, 1.0f}, {0.0f, -56.0f}, {600.0f, 64.0f});
    UIText& headerText = AddLabel(header, TextManager::settingsText, 48.0f);
    headerText.SetAutoSize(true, 24.0f);
    menu.languageTexts.push_back({&headerText, &TextManager::settingsText});
    menu.musicSoundBgSprites = {Sprite::Load("ui/switch_on.png"), Sprite::Load("ui/switch_off.png")};
    auto toggle = [&](const std::string& name, const std::string& icon, Vec2 position, GameObject*& offIcon) -> UIButton& {
        RectTransform& rect = MakeWidget(scene, sheet, name, {0.5f, 0.5f}, position, {136.0f, 136.0f});
        Picture(rect, "ui/switch_on.png", true);
        auto& button = rect.Object().AddComponent<UIButton>();
        RectTransform& iconRect = MakeWidget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f});
        Picture(iconRect, icon);
        RectTransform& off = MakeWidget(scene, rect.Object(), "off", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f});
        Picture(off, "ui/icon_off.png");
        offIcon = &off.Object();
        return button;
    };
    UIButton& music = toggle("music", "ui/icon_music.png", {-220.0f, 20.0f}, menu.musicDisGO);
    music.AddListener([&menu] { menu.MusicButtonPressed(); });
    menu.musicBtnBg = music.Object().GetComponent<UIImage>();
    UIButton& sound = toggle("sound", "ui/icon_sound.png", {-60.0f, 20.0f}, menu.soundDisGO);
    sound.AddListener([&menu] { menu.SoundButtonPressed(); });
    menu.soundBtnBg = sound.Object().GetComponent<UIImage>();

    const char* const flags[7] = {"en", "de", "es", "fr", "it", "pt", "ru"};
    for (size_t i = 0; i < menu.languageSprites.size(); ++i)
        menu.languageSprites[i] = Sprite::Load(std::string("ui/flag_") + flags[i] + ".png");
    RectTransform& flag = MakeWidget(scene, sheet, "language", {0.5f, 0.5f}, {160.0f, 20.0f}, {96.0f, 68.0f});
    menu.languageImg = &Picture(flag, "ui/flag_en.png");
    TextButton(scene, sheet, "languageLeft", "ui/button.png", {0.5f, 0.5f}, {70.0f, 20.0f}, {64.0f, 72.0f}, "<", 36.0f)
        .AddListener([&menu] { menu.RollLanguageLeft(); });
    TextButton(scene, sheet, "languageRight", "ui/button.png", {0.5f, 0.5f}, {250.0f, 20.0f}, {64.0f, 72.0f}, ">", 36.0f)
        .AddListener([&menu] { menu.RollLanguageRight(); });

    RectTransform& name = MakeWidget(scene, sheet, "gameName", {0.5f, 0.0f}, {0.0f, 92.0f}, {600.0f, 44.0f});
    menu.gameNameText = &AddLabel(name, "", 32.0f);
    RectTransform& version = MakeWidget(scene, sheet, "version", {0.5f, 0.0f}, {0.0f, 54.0f}, {600.0f, 34.0f});
    menu.versionText = &AddLabel(version, "", 24.0f);
    menu.versionText->SetOutline(kTextOutline, 2.0f);
    TextButton(scene, sheet, "close", "ui/button_red.png", {1.0f, 1.0f}, {-10.0f, -10.0f}, {72.0f, 72.0f}, "X", 40.0f)
        .AddListener([&menu] { menu.CloseActualWindow(); });
    sheet.SetActive(false);
}

void BuildQuitWindow(Scene& scene, GameObject& canvas, MenuController& menu) {
    RectTransform& window = MakeWidget(scene, canvas, "quitWindow", {0.5f, 0.5f}, {0.0f, MenuController::kWindowOutY},
                                   {640.0f, 340.0f});
    Panel(window, "ui/panel.png", true);
    menu.quitWindow = &window;
    GameObject& sheet = window.Object();
    RectTransform& header = MakeWidget(scene, sheet, "header", {0.5f, 1.0f}, {0.0f, -56.0f}, {560.0f, 64.0f});
    UIText& headerText = AddLabel(header, TextManager::quitText, 48.0f);
    menu.languageTexts.push_back({&headerText, &TextManager::quitText});
    RectTransform& question = MakeWidget(scene, sheet, "question", {0.5f, 0.5f}, {0.0f, 20.0f}, {560.0f, 80.0f});
    UIText& questionText = AddLabel(question, TextManager::quitQuestionText, 32.0f);
    questionText.SetAutoSize(true, 16.0f);
    menu.languageTexts.push_back({&questionText, &TextManager::quitQuestionText});
    UIText* yes = nullptr;
    UIText* no = nullptr;
    TextButton(scene, sheet, "yes", "ui/button_red.png", {0.5f, 0.0f}, {-130.0f, 70.0f}, {200.0f, 90.0f},
               TextManager::yesText, 40.0f, &yes)
        .AddListener([&menu] { menu.QuitGame(); });
    TextButton(scene, sheet, "no", "ui/button_green.png", {0.5f, 0.0f}, {130.0f, 70.0f}, {200.0f, 90.0f},
               TextManager::noText, 40.0f, &no)
        .AddListener([&menu] { menu.CloseActualWindow(); });
    menu.languageTexts.push_back({yes, &TextManager::yesText});
    menu.languageTexts.push_back({no, &TextManager::noText});
    sheet.SetActive(false);
}

void BuildTutorialPicture(Scene& scene, GameObject& canvas, MenuController& menu) {
    UIImage& cover = AddFullScreenImage(scene, canvas, "tutorialLevelFinishedImg", Color::Hex(0x000000, 0.8f));
    cover.SetRaycastTarget(true);  // the garage under it does not react
    RectTransform& panel = MakeWidget(scene, cover.Object(), "panel", {0.5f, 0.5f}, {0.0f, 20.0f}, {720.0f, 360.0f});
    Panel(panel, "ui/panel.png", false);
    RectTransform& title = MakeWidget(scene, panel.Object(), "title", {0.5f, 1.0f}, {0.0f, -80.0f}, {640.0f, 80.0f});
    UIText& titleText = AddLabel(title, TextManager::stageCompletedText, 52.0f);
    titleText.SetAutoSize(true, 24.0f);
    menu.languageTexts.push_back({&titleText, &TextManager::stageCompletedText});
    UIText* garageLabel = nullptr;
    UIButton& garage = TextButton(scene, panel.Object(), "garage", "ui/button_green.png", {0.5f, 0.0f},
                                  {0.0f, 90.0f}, {300.0f, 110.0f}, TextManager::garageText, 48.0f, &garageLabel);
    menu.languageTexts.push_back({garageLabel, &TextManager::garageText});
    garage.Object().SetActive(false);  // pops in after a moment
    menu.tutorialGarageBtn = &garage;
    menu.tutorialLevelFinishedImg = &cover.Object();
    cover.Object().SetActive(false);
}

}  // namespace

void BuildGarageScene(Scene& scene) {
    AddBootstrap(scene);
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>().SetBackgroundColor(kBackdrop);

    GameObject& musicObject = scene.CreateObject("MusicController", nullptr, false);
    auto& music = musicObject.AddComponent<MenuMusicController>();

    GameObject& carCanvas = MakeCanvas(scene, "CarCanvas", 0);
    GameObject& barCanvas = MakeCanvas(scene, "TopBottomAndBottomBarCanvas", 1);
    GameObject& windowCanvas = MakeCanvas(scene, "WindowCanvas", 2);
    auto& menu = windowCanvas.AddComponent<MenuController>();
    windowCanvas.SetTag("MenuController");
    menu.musicController = &music;
    menu.carCanvas = carCanvas.GetComponent<CanvasScaler>();
    menu.topBottomAndBottomBarCanvas = barCanvas.GetComponent<CanvasScaler>();
    menu.windowCanvasScaler = windowCanvas.GetComponent<CanvasScaler>();

    // The room: a wall and a floor for the car to stand on.
    AddFullScreenImage(scene, carCanvas, "wall", kWall);
    RectTransform& floor = MakeWidget(scene, carCanvas, "floor", {0.5f, 0.0f}, {0.0f, 0.0f}, {1280.0f, 400.0f}, {0.5f, 0.0f});
    floor.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    floor.SetSizeDelta({0.0f, 400.0f});
    Plain(floor, kFloor);
    for (int car = 0; car < GameData::kCarCount; ++car)
        menu.carUIObjects[size_t(car)] = &CarDisplay(scene, carCanvas, car, music);

    // Top bar: where the player is, the garage's name, the balance.
    RectTransform& stage = MakeWidget(scene, barCanvas, "stage", {0.0f, 1.0f}, {40.0f, -50.0f}, {380.0f, 60.0f}, {0.0f, 0.5f});
    menu.stageText = &AddLabel(stage, "", 40.0f, TextAlignH::Left);
    RectTransform& title = MakeWidget(scene, barCanvas, "title", {0.5f, 1.0f}, {0.0f, -50.0f}, {460.0f, 70.0f});
    UIText& titleText = AddLabel(title, TextManager::garageText, 56.0f);
    titleText.SetAutoSize(true, 24.0f);
    menu.languageTexts.push_back({&titleText, &TextManager::garageText});
    RectTransform& coins = MakeWidget(scene, barCanvas, "coins", {1.0f, 1.0f}, {-40.0f, -50.0f}, {380.0f, 60.0f}, {1.0f, 0.5f});
    menu.coinText = &AddLabel(coins, "", 42.0f, TextAlignH::Right);
    menu.coinText->SetColor(kGold);

    // The upgrade buttons along the bottom, laid out once and then left free to move.
    RectTransform& strip = MakeWidget(scene, barCanvas, "upgrades", {0.5f, 0.0f}, {0.0f, 0.0f},
                                  {8 * kButtonSize + 7 * kButtonSpacing, kBarHeight}, {0.5f, 0.0f});
    auto& group = strip.Object().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(kButtonSpacing);
    group.SetPadding({0.0f, 0.0f, -UpgradeUIObject::kNormalY - kButtonSize * 0.5f, 0.0f});
    group.SetChildAlignment(UIAlignment::UpperLeft);
    menu.upgradeUIObjectHLG = &group;
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
        menu.upgradeUIObjects[size_t(kind)] = &UpgradeButton(scene, strip.Object(), kind, menu);
    group.Apply();

    UIText* playLabel = nullptr;
    UIButton& play = TextButton(scene, barCanvas, "play", "ui/button_green.png", {0.5f, 0.5f}, kPlayPosition,
                                {300.0f, 120.0f}, TextManager::playText, 56.0f, &playLabel);
    menu.languageTexts.push_back({playLabel, &TextManager::playText});
    UIText* settingsLabel = nullptr;
    TextButton(scene, barCanvas, "settings", "ui/button.png", {0.0f, 1.0f}, {150.0f, -125.0f}, {220.0f, 72.0f},
               TextManager::settingsText, 30.0f, &settingsLabel)
        .AddListener([&menu] { menu.SettingsWindowIn(); });
    menu.languageTexts.push_back({settingsLabel, &TextManager::settingsText});
    play.AddListener([&menu] { menu.PlayButtonPressed(); });
    menu.playButton = play.Object().GetComponent<RectTransform>();
    menu.playButtonTutorialArrowsParenth = &Arrow(scene, play.Object(), "playArrow", {0.5f, 1.0f}, {0.0f, 56.0f});

    // The tutorial points at the fuel button.
    const float fuelX = -strip.Size().x * 0.5f + UpgradeIndex(CarUpgrades::Fuel) * (kButtonSize + kButtonSpacing) +
                        kButtonSize * 0.5f;
    menu.upgradeTutorialArrowsParenth =
        &Arrow(scene, barCanvas, "upgradeArrow", {0.5f, 0.0f}, {fuelX, kBarHeight + 20.0f});

    BuildUpgradeWindow(scene, windowCanvas, menu);
    BuildSettingsWindow(scene, windowCanvas, menu);
    BuildQuitWindow(scene, windowCanvas, menu);
    BuildTutorialPicture(scene, windowCanvas, menu);
    menu.topFader = &AddFullScreenImage(scene, windowCanvas, "topFader", Color::Hex(0x000000, 1.0f));

    musicObject.SetActive(true);
    carCanvas.SetActive(true);
    barCanvas.SetActive(true);
    windowCanvas.SetActive(true);
}

}  // namespace hh
