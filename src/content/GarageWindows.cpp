#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

// A window panel, out of sight above the screen and switched off until it slides in.
RectTransform& Window(Scene& scene, GameObject& canvas, const std::string& name, Vec2 size, float outY) {
    RectTransform& window = MakeWidget(scene, canvas, name, {0.5f, 0.5f}, {0.0f, outY}, size);
    Panel(window, "ui/panel.png", true);
    return window;
}

UIText& Header(Scene& scene, GameObject& window, const std::string& text, MenuController& menu, const std::string* field) {
    RectTransform& header = MakeWidget(scene, window, "header", {0.5f, 1.0f}, {0.0f, -56.0f}, {600.0f, 64.0f});
    UIText& label = AddLabel(header, text, 48.0f);
    label.SetAutoSize(true, 24.0f);
    if (field) menu.languageTexts.push_back({&label, field});
    return label;
}

// Music and sound switches: each a switch background, its icon and the slash shown while it is off.
void AddSwitches(Scene& scene, GameObject& sheet, MenuController& menu) {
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
}

// The flag of the language and the two arrows that roll through the seven.
void AddLanguageRoll(Scene& scene, GameObject& sheet, MenuController& menu) {
    const char* const flags[7] = {"en", "de", "es", "fr", "it", "pt", "ru"};
    for (size_t i = 0; i < menu.languageSprites.size(); ++i)
        menu.languageSprites[i] = Sprite::Load(std::string("ui/flag_") + flags[i] + ".png");
    RectTransform& flag = MakeWidget(scene, sheet, "language", {0.5f, 0.5f}, {160.0f, 20.0f}, {96.0f, 68.0f});
    menu.languageImg = &Picture(flag, "ui/flag_en.png");
    TextButton(scene, sheet, "languageLeft", "ui/button.png", {0.5f, 0.5f}, {70.0f, 20.0f}, {64.0f, 72.0f}, "<", 36.0f)
        .AddListener([&menu] { menu.RollLanguageLeft(); });
    TextButton(scene, sheet, "languageRight", "ui/button.png", {0.5f, 0.5f}, {250.0f, 20.0f}, {64.0f, 72.0f}, ">", 36.0f)
        .AddListener([&menu] { menu.RollLanguageRight(); });
}

}  // namespace

void BuildSettingsWindow(Scene& scene, GameObject& canvas, MenuController& menu) {
    menu.windowFader = &AddFullScreenImage(scene, canvas, "windowFader", Color::Hex(0x000000, 0.0f));
    menu.windowFader->SetRaycastTarget(true);  // the garage under the window does not react
    menu.windowFader->Object().SetActive(false);
    RectTransform& window = Window(scene, canvas, "settingsWindow", {720.0f, 440.0f}, MenuController::kWindowOutY);
    menu.settingsWindow = &window;
    GameObject& sheet = window.Object();
    Header(scene, sheet, TextManager::settingsText, menu, &TextManager::settingsText);
    AddSwitches(scene, sheet, menu);
    AddLanguageRoll(scene, sheet, menu);
    RectTransform& name = MakeWidget(scene, sheet, "gameName", {0.5f, 0.0f}, {0.0f, 92.0f}, {600.0f, 44.0f});
    menu.gameNameText = &AddLabel(name, "", 32.0f);
    RectTransform& version = MakeWidget(scene, sheet, "version", {0.5f, 0.0f}, {0.0f, 54.0f}, {600.0f, 34.0f});
    menu.versionText = &AddLabel(version, "", 24.0f);
    menu.versionText->SetOutline(kTextOutline, 2.0f);
    CloseButton(scene, sheet, menu);
    sheet.SetActive(false);
}

void BuildQuitWindow(Scene& scene, GameObject& canvas, MenuController& menu) {
    RectTransform& window = Window(scene, canvas, "quitWindow", {640.0f, 340.0f}, MenuController::kWindowOutY);
    menu.quitWindow = &window;
    GameObject& sheet = window.Object();
    Header(scene, sheet, TextManager::quitText, menu, &TextManager::quitText);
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

// The cup for the whole route and the word that any section can now be driven again.
void BuildGameFinishedWindow(Scene& scene, GameObject& canvas, MenuController& menu) {
    RectTransform& window = Window(scene, canvas, "gameFinishedWindow", {780.0f, 500.0f}, MenuController::kGameFinishedOutY);
    menu.gameFinishedWindow = &window;
    GameObject& sheet = window.Object();
    RectTransform& cup = MakeWidget(scene, sheet, "trophy", {0.5f, 1.0f}, {0.0f, -18.0f}, PictureSize("ui/trophy.png"),
                                    {0.5f, 1.0f});
    Picture(cup, "ui/trophy.png");
    RectTransform& text = MakeWidget(scene, sheet, "endGame", {0.5f, 0.0f}, {0.0f, 205.0f}, {680.0f, 120.0f});
    UIText& label = AddLabel(text, TextManager::endGameText, 34.0f);
    label.SetAutoSize(true, 18.0f);
    menu.languageTexts.push_back({&label, &TextManager::endGameText});
    UIText* mapLabel = nullptr;
    TextButton(scene, sheet, "toMap", "ui/button_green.png", {0.5f, 0.0f}, {0.0f, 74.0f}, {280.0f, 96.0f},
               TextManager::mapText, 40.0f, &mapLabel)
        .AddListener([&menu] { menu.CloseActualWindow(); });
    menu.languageTexts.push_back({mapLabel, &TextManager::mapText});
    CloseButton(scene, sheet, menu);
    sheet.SetActive(false);
}

}  // namespace hh::garage
