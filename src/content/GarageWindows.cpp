/*
 * Builds the settings, quit and game-finished windows, each a panel parked outside the view and
 * switched off once its content is in. Clicks go to MenuController, except on the full-screen and
 * ghost switches, which have behaviours of their own. Texts from the catalogue are registered in
 * menu.languageTexts together with the address of their string, so that a change of language can
 * set them again. The buttons are also put into FocusButtons for the keyboard and the controller,
 * where the order of adding matters.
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
#include "ui/garage/FullScreenSwitch.h"
#include "ui/garage/GhostSwitch.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

// The settings' rows, from the window's centre: switches and languages, then full screen and controls.
constexpr float kFirstRowY = 90.0f;
// The switches are 136 high, so rows 146 apart leave 10 units between them.
constexpr float kSecondRowY = -56.0f;

// A round switch: its background, its icon and the slash shown while it is off.
UIButton& Switch(Scene& scene, GameObject& sheet, const std::string& name, const std::string& icon, Vec2 position,
                 GameObject*& offIcon) {
    RectTransform& rect = MakeWidget(scene, sheet, name, {0.5f, 0.5f}, position, {136.0f, 136.0f});
    // Only the background takes touches; the icon and the slash let them through to it. The look
    // set here does not follow any setting: whoever owns the switch updates the background and the
    // slash.
    Picture(rect, "ui/switch_on.png", true);
    auto& button = rect.Object().AddComponent<UIButton>();
    RectTransform& iconRect = MakeWidget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f});
    Picture(iconRect, icon);
    RectTransform& off = MakeWidget(scene, rect.Object(), "off", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f});
    Picture(off, "ui/icon_off.png");
    // offIcon refers to the caller's own pointer, so a field such as menu.musicDisGO is filled
    // directly.
    offIcon = &off.Object();
    return button;
}

// Music and sound switches.
void AddSwitches(Scene& scene, GameObject& sheet, MenuController& menu, FocusButtons& keys) {
    // On first, off second. AddWindowAndControls hands the same pair to its two switches, so it
    // must run after this.
    menu.musicSoundBgSprites = {Sprite::Load("ui/switch_on.png"), Sprite::Load("ui/switch_off.png")};
    UIButton& music = Switch(scene, sheet, "music", "ui/icon_music.png", {-220.0f, kFirstRowY}, menu.musicDisGO);
    music.AddListener([&menu] { menu.MusicButtonPressed(); });
    // The image found here is the background that Switch put on the button's own object.
    menu.musicBtnBg = music.Object().GetComponent<UIImage>();
    UIButton& sound = Switch(scene, sheet, "sound", "ui/icon_sound.png", {-60.0f, kFirstRowY}, menu.soundDisGO);
    sound.AddListener([&menu] { menu.SoundButtonPressed(); });
    menu.soundBtnBg = sound.Object().GetComponent<UIImage>();
    keys.settingsWindow.push_back(&music);
    keys.settingsWindow.push_back(&sound);
}

// The full-screen switch under the music, the ghost switch under the sound, and the way to the controls
// page beside them.
void AddWindowAndControls(Scene& scene, GameObject& sheet, MenuController& menu, MenuMusicController& music,
                          FocusButtons& keys) {
    // Only carries the slash from Switch to the behaviour made below, which is where it is kept.
    GameObject* offIcon = nullptr;
    UIButton& full = Switch(scene, sheet, "fullScreen", "ui/icon_full_screen.png", {-220.0f, kSecondRowY}, offIcon);
    // This switch and the ghost switch look like the music and sound ones but keep their pictures
    // in a behaviour on the button, not in the menu.
    auto& fullScreen = full.Object().AddComponent<FullScreenSwitch>();
    fullScreen.background = full.Object().GetComponent<UIImage>();
    fullScreen.offIcon = offIcon;
    fullScreen.sprites = menu.musicSoundBgSprites;
    fullScreen.musicController = &music;
    // Captures the behaviour, which lives on the button's object, and none of this function's
    // local pointers.
    full.AddListener([&fullScreen] { fullScreen.Toggle(); });

    GameObject* ghostOffIcon = nullptr;
    UIButton& ghostButton = Switch(scene, sheet, "ghost", "ui/icon_ghost.png", {-60.0f, kSecondRowY}, ghostOffIcon);
    auto& ghost = ghostButton.Object().AddComponent<GhostSwitch>();
    ghost.background = ghostButton.Object().GetComponent<UIImage>();
    ghost.offIcon = ghostOffIcon;
    ghost.sprites = menu.musicSoundBgSprites;
    ghost.musicController = &music;
    ghostButton.AddListener([&ghost] { ghost.Toggle(); });

    UIText* label = nullptr;
    UIButton& controls = TextButton(scene, sheet, "controls", "ui/button.png", {0.5f, 0.5f}, {180.0f, kSecondRowY},
                                    {300.0f, 104.0f}, TextManager::controlsText, 38.0f, &label);
    // Moves the label aside for the icon. On the 300 wide button the text now spans -45 to 145
    // from the centre, while the icon, 62 from the left edge and 84 wide, spans -130 to -46.
    label->Rect()->SetAnchoredPosition({50.0f, 4.0f});
    label->Rect()->SetSize({190.0f, 80.0f});
    RectTransform& icon = MakeWidget(scene, controls.Object(), "icon", {0.0f, 0.5f}, {62.0f, 4.0f}, {84.0f, 84.0f});
    Picture(icon, "ui/icon_controller.png");
    controls.AddListener([&menu] { menu.ControlsWindowIn(); });
    menu.languageTexts.push_back({label, &TextManager::controlsText});
    // Left to right along the second row, to keep the list in reading order.
    keys.settingsWindow.push_back(&full);
    keys.settingsWindow.push_back(&ghostButton);
    keys.settingsWindow.push_back(&controls);
    // Held by name as well as in the list, so that it can be found without counting.
    keys.controls = &controls;
}

// The flag of the language and the two arrows that roll through the seven.
void AddLanguageRoll(Scene& scene, GameObject& sheet, MenuController& menu, FocusButtons& keys) {
    // A language's number is its index here, so the order must match the one the menu rolls
    // through.
    const char* const flags[7] = {"en", "de", "es", "fr", "it", "pt", "ru"};
    // Runs over the menu's array and not over flags, so that array may hold no more than seven
    // entries; a longer one would read past the end of flags.
    for (size_t i = 0; i < menu.languageSprites.size(); ++i)
        menu.languageSprites[i] = Sprite::Load(std::string("ui/flag_") + flags[i] + ".png");
    // Fits between the arrows with 10 units on each side: the left one ends at 102, the flag spans
    // 112 to 208 and the right one starts at 218.
    RectTransform& flag = MakeWidget(scene, sheet, "language", {0.5f, 0.5f}, {160.0f, kFirstRowY}, {96.0f, 68.0f});
    // A starting picture only; the menu can exchange it through languageImg.
    menu.languageImg = &Picture(flag, "ui/flag_en.png");
    UIButton& left = TextButton(scene, sheet, "languageLeft", "ui/button.png", {0.5f, 0.5f}, {70.0f, kFirstRowY},
                                {64.0f, 72.0f}, "<", 36.0f);
    left.AddListener([&menu] { menu.RollLanguageLeft(); });
    UIButton& right = TextButton(scene, sheet, "languageRight", "ui/button.png", {0.5f, 0.5f}, {250.0f, kFirstRowY},
                                 {64.0f, 72.0f}, ">", 36.0f);
    right.AddListener([&menu] { menu.RollLanguageRight(); });
    keys.settingsWindow.push_back(&left);
    keys.settingsWindow.push_back(&right);
}

}  // namespace

void BuildSettingsWindow(Scene& scene, GameObject& canvas, MenuController& menu, MenuMusicController& music,
                         FocusButtons& keys) {
    // Made before the window on the same canvas, so it lies under it while covering what was made
    // earlier.
    menu.windowFader = &AddFullScreenImage(scene, canvas, "windowFader", Color::Hex(0x000000, 0.0f));
    menu.windowFader->SetRaycastTarget(true);  // the garage under the window does not react
    // Off while no window needs it, because a transparent image still takes touches.
    menu.windowFader->Object().SetActive(false);
    RectTransform& window = SlidingWindow(scene, canvas, "settingsWindow", {720.0f, 560.0f},
                                          MenuController::kWindowOutY);
    menu.settingsWindow = &window;
    GameObject& sheet = window.Object();
    // The string is passed twice: as the title to show now and as the address to read again in
    // another language.
    Header(scene, sheet, TextManager::settingsText, menu, &TextManager::settingsText);
    // The order of these three calls is the order of keys.settingsWindow: music, sound, the two
    // language arrows, full screen, ghost, controls. It also puts the first entry, the default
    // one, on the music switch.
    AddSwitches(scene, sheet, menu, keys);
    AddLanguageRoll(scene, sheet, menu, keys);
    AddWindowAndControls(scene, sheet, menu, music, keys);
    RectTransform& name = MakeWidget(scene, sheet, "gameName", {0.5f, 0.0f}, {0.0f, 84.0f}, {600.0f, 44.0f});
    // This text and the version below start empty and are filled in through the menu's pointers.
    menu.gameNameText = &AddLabel(name, "", 32.0f);
    RectTransform& version = MakeWidget(scene, sheet, "version", {0.5f, 0.0f}, {0.0f, 46.0f}, {600.0f, 34.0f});
    menu.versionText = &AddLabel(version, "", 24.0f);
    menu.versionText->SetOutline(kTextOutline, 2.0f);
    keys.settingsClose = &CloseButton(scene, sheet, menu);
    // Added last, so the close button ends the reading order although it stands at the top of the
    // window.
    keys.settingsWindow.push_back(keys.settingsClose);
    sheet.SetActive(false);
}

void BuildQuitWindow(Scene& scene, GameObject& canvas, MenuController& menu, FocusButtons& keys) {
    RectTransform& window = SlidingWindow(scene, canvas, "quitWindow", {640.0f, 340.0f}, MenuController::kWindowOutY);
    menu.quitWindow = &window;
    GameObject& sheet = window.Object();
    Header(scene, sheet, TextManager::quitText, menu, &TextManager::quitText);
    RectTransform& question = MakeWidget(scene, sheet, "question", {0.5f, 0.5f}, {0.0f, 20.0f}, {560.0f, 80.0f});
    UIText& questionText = AddLabel(question, TextManager::quitQuestionText, 32.0f);
    questionText.SetAutoSize(true, 16.0f);
    menu.languageTexts.push_back({&questionText, &TextManager::quitQuestionText});
    UIText* yes = nullptr;
    UIText* no = nullptr;
    // TextButton sets yes before it returns, and so with no below; both must be set before they go
    // into languageTexts.
    keys.quitYes = &TextButton(scene, sheet, "yes", "ui/button_red.png", {0.5f, 0.0f}, {-130.0f, 70.0f},
                               {200.0f, 90.0f}, TextManager::yesText, 40.0f, &yes);
    keys.quitYes->AddListener([&menu] { menu.QuitGame(); });
    keys.quitNo = &TextButton(scene, sheet, "no", "ui/button_green.png", {0.5f, 0.0f}, {130.0f, 70.0f}, {200.0f, 90.0f},
                              TextManager::noText, 40.0f, &no);
    // Takes the place of the corner "X", which this window does not have: both make the same call.
    keys.quitNo->AddListener([&menu] { menu.CloseActualWindow(); });
    menu.languageTexts.push_back({yes, &TextManager::yesText});
    menu.languageTexts.push_back({no, &TextManager::noText});
    sheet.SetActive(false);
}

// The cup for the whole route and the word that any section can now be driven again.
void BuildGameFinishedWindow(Scene& scene, GameObject& canvas, MenuController& menu, FocusButtons& keys) {
    RectTransform& window = SlidingWindow(scene, canvas, "gameFinishedWindow", {780.0f, 500.0f},
                                          MenuController::kGameFinishedOutY);
    menu.gameFinishedWindow = &window;
    GameObject& sheet = window.Object();
    // Hung by its upper edge, 18 units below the window's, and shown at the picture's own size, so
    // a picture of another height would grow downwards only.
    RectTransform& cup = MakeWidget(scene, sheet, "trophy", {0.5f, 1.0f}, {0.0f, -18.0f}, PictureSize("ui/trophy.png"),
                                    {0.5f, 1.0f});
    Picture(cup, "ui/trophy.png");
    // Spans 145 to 265 from the window's lower edge; the button below it ends at 122.
    RectTransform& text = MakeWidget(scene, sheet, "endGame", {0.5f, 0.0f}, {0.0f, 205.0f}, {680.0f, 120.0f});
    UIText& label = AddLabel(text, TextManager::endGameText, 34.0f);
    label.SetAutoSize(true, 18.0f);
    menu.languageTexts.push_back({&label, &TextManager::endGameText});
    UIText* mapLabel = nullptr;
    keys.finishedToMap = &TextButton(scene, sheet, "toMap", "ui/button_green.png", {0.5f, 0.0f}, {0.0f, 74.0f},
                                     {280.0f, 96.0f}, TextManager::mapText, 40.0f, &mapLabel);
    // The same call as the "X": this button only closes the window, and what shows afterwards is
    // up to the menu.
    keys.finishedToMap->AddListener([&menu] { menu.CloseActualWindow(); });
    menu.languageTexts.push_back({mapLabel, &TextManager::mapText});
    keys.finishedClose = &CloseButton(scene, sheet, menu);
    sheet.SetActive(false);
}

}  // namespace hh::garage
