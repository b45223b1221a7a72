/*
 * Lays out the garage's top bar and its settings, map and play buttons. The functions create
 * widgets on the bar canvas and store pointers to them in MenuController, which works with them
 * from then on. Labels with a fixed wording are also listed in languageTexts beside the
 * TextManager field they show. The buttons go into FocusButtons, which AddFocus reads to set up
 * the focus order, so they have to be built before it runs.
 */
#include "content/GarageParts.h"

#include "content/WidgetKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/MenuController.h"

namespace hh::garage {
namespace {

// The two main buttons rest at the same height, the map on the left of the car and play on its right.
const Vec2 kPlayPosition{440.0f, MenuController::kButtonsInY};
// The two x values have different origins: the map button is anchored to the left edge of the
// canvas and play to its middle, so 150 and 440 can't be compared directly.
const Vec2 kMapPosition{150.0f, MenuController::kButtonsInY};

}  // namespace

void BuildTopBar(Scene& scene, GameObject& barCanvas, MenuController& menu) {
    // The pivot is on the box's left edge, so it runs from 40 to 420 units; the coins box mirrors
    // this from the right with a pivot of 1.
    RectTransform& stage = MakeWidget(scene, barCanvas, "stage", {0.0f, 1.0f}, {40.0f, -50.0f}, {380.0f, 60.0f},
                                      {0.0f, 0.5f});
    menu.stageText = &AddLabel(stage, "", 40.0f, TextAlignH::Left);
    // Between the stage and the balance, which take 380 units from each side.
    RectTransform& title = MakeWidget(scene, barCanvas, "title", {0.5f, 1.0f}, {0.0f, -50.0f}, {420.0f, 70.0f});
    UIText& titleText = AddLabel(title, TextManager::garageText, 56.0f);
    titleText.SetAutoSize(true, 24.0f);
    // Stores the address of the catalogue field, not its text, so that the new wording can be read
    // after a language change.
    menu.languageTexts.push_back({&titleText, &TextManager::garageText});
    RectTransform& coins = MakeWidget(scene, barCanvas, "coins", {1.0f, 1.0f}, {-40.0f, -50.0f}, {380.0f, 60.0f},
                                      {1.0f, 0.5f});
    menu.coinText = &AddLabel(coins, "", 42.0f, TextAlignH::Right);
    menu.coinText->SetColor(kGold);
}

void BuildMainButtons(Scene& scene, GameObject& barCanvas, MenuController& menu, FocusButtons& keys) {
    // Filled in by TextButton through its last argument; the label is needed afterwards for
    // languageTexts.
    UIText* settingsLabel = nullptr;
    UIButton& settings = TextButton(scene, barCanvas, "settings", "ui/button.png", {0.0f, 1.0f}, {150.0f, -125.0f},
                                    {220.0f, 72.0f}, TextManager::settingsText, 30.0f, &settingsLabel);
    // The menu is captured by reference, so it must outlive the button.
    settings.AddListener([&menu] { menu.SettingsWindowIn(); });
    keys.settings = &settings;
    menu.languageTexts.push_back({settingsLabel, &TextManager::settingsText});

    UIText* mapLabel = nullptr;
    UIButton& map = TextButton(scene, barCanvas, "map", "ui/button.png", {0.0f, 0.5f}, kMapPosition, {220.0f, 120.0f},
                               TextManager::mapText, 40.0f, &mapLabel);
    // Shifted right and given its own size to leave the left end of the button to the map icon.
    mapLabel->Rect()->SetAnchoredPosition({34.0f, 4.0f});
    mapLabel->Rect()->SetSize({130.0f, 90.0f});
    RectTransform& icon = MakeWidget(scene, map.Object(), "icon", {0.0f, 0.5f}, {56.0f, 4.0f}, {76.0f, 76.0f});
    Picture(icon, "ui/icon_map.png");
    map.AddListener([&menu] { menu.MapIn(); });
    keys.map = &map;
    menu.languageTexts.push_back({mapLabel, &TextManager::mapText});
    menu.mapButton = map.Object().GetComponent<RectTransform>();

    UIText* playLabel = nullptr;
    UIButton& play = TextButton(scene, barCanvas, "play", "ui/button_green.png", {0.5f, 0.5f}, kPlayPosition,
                                {300.0f, 120.0f}, TextManager::playText, 56.0f, &playLabel);
    menu.languageTexts.push_back({playLabel, &TextManager::playText});
    play.AddListener([&menu] { menu.PlayButtonPressed(); });
    keys.play = &play;
    menu.playButton = play.Object().GetComponent<RectTransform>();
    // A child of the play button, so it moves along with it.
    menu.playButtonTutorialArrowsParenth = &Arrow(scene, play.Object(), "playArrow", {0.5f, 1.0f}, {0.0f, 56.0f});
}

}  // namespace hh::garage
