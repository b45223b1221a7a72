/*
 * Builds the screen that sums up a finished run, and the full-screen skip area that goes with it.
 * Helpers add the bar, the rows and the buttons to one sheet and store pointers to the changing
 * parts in the shared ResultScreen. The header, values, differences and coin texts start empty, to
 * be written through those pointers. Both root widgets start inactive, and the two buttons are
 * locked once their helper has stored them.
 */
#include "content/LevelInterfaceParts.h"

#include <string>

#include "content/WidgetKit.h"

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/level/PauseWindow.h"
#include "ui/level/ResultScreen.h"

namespace hh::level_ui {
namespace {

// A green or orange button with a label (and an icon left of it), for the result screen.
UIButton& LabelButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& background,
                      const std::string& label, const std::string& icon, UIText** labelText) {
    // The position stays at zero because the layout group of the parent row places the button; the
    // size is fixed here.
    RectTransform& rect = Widget(scene, parent, name, {0.5f, 0.5f}, {}, {270.0f, 96.0f}, {0.5f, 0.5f});
    UIImage& image = AddPicture(rect, background);
    image.SetType(UIImageType::Sliced);
    image.SetBorder(36, 32, 36, 36);
    auto& button = rect.Object().AddComponent<UIButton>();
    // Room for the icon is taken from the label's left side. With an icon the label is 250 - 56 =
    // 194 wide and its centre moves right by 28, so it spans -69 to 125 instead of -125 to 125:
    // the right edge stays where it was.
    const float iconRoom = icon.empty() ? 0.0f : 56.0f;
    if (!icon.empty()) {
        RectTransform& iconRect = Widget(scene, rect.Object(), "icon", {0.0f, 0.5f}, {22.0f, 4.0f}, {56.0f, 56.0f},
                                         {0.0f, 0.5f});
        AddPicture(iconRect, icon).SetRaycastTarget(false);
    }
    RectTransform& labelRect = Widget(scene, rect.Object(), "label", {0.5f, 0.5f}, {iconRoom * 0.5f, 4.0f},
                                      {250.0f - iconRoom, 60.0f}, {0.5f, 0.5f});
    UIText& text = AddLabel(labelRect, label, 34.0f);
    text.SetAutoSize(true, 20.0f);
    // The label is handed out only on request, so a caller that won't change it can pass null.
    if (labelText) *labelText = &text;
    return button;
}

// The result screen's bar: the run's distance along the section, with the best distance marked.
void BuildResultBar(Scene& scene, GameObject& sheet, ResultScreen& results) {
    // The track's members are references to scene parts, so an address taken from them stays good
    // after this local struct is gone.
    const DistanceTrack distance = BuildDistanceTrack(scene, sheet, {0.0f, -130.0f}, 620.0f, true);
    RectTransform& barFill = distance.fillRect;
    results.resScrn_distanceBar = &distance.fill;
    SpritePtr best = Sprite::Load("ui/distance_best.png");
    // The marker is a child of the fill and is anchored to its left end, so its position counts
    // from the start of the bar. The sprite is loaded for its pivot, which lets the picture's own
    // reference point sit on the marked distance.
    RectTransform& r = Widget(scene, barFill.Object(), "best", {0.0f, 0.5f}, {}, PictureSize("ui/distance_best.png"),
                              best->Pivot());
    AddPicture(r, "ui/distance_best.png").SetRaycastTarget(false);
    results.resScrn_bestDistanceMarker = &r;
}

// The result screen's rows (distance, zombies hit, average speed: value, difference to the best, coins)
// and the total.
void BuildResultRows(Scene& scene, GameObject& sheet, ResultScreen& results) {
    // The last three members are addresses of ResultScreen's pointers. The loop writes each new
    // label through them, so a further row needs its own set of fields there, and the loop's count
    // of 3 must grow with the table.
    struct Row {
        const char* icon;
        std::string label;
        UIText** value;
        UIText** diff;
        UIText** coins;
    };
    const Row rows[] = {
        {"ui/icon_distance.png", TextManager::distanceText, &results.resScrn_distanceText,
         &results.resScrn_distanceDiffText, &results.resScrn_distanceCoinsText},
        {"ui/icon_zombie.png", TextManager::zombiesHitsText, &results.resScrn_zombiesHitText,
         &results.resScrn_zombiesHitDiffText, &results.resScrn_zombiesHitCoinsText},
        {"ui/icon_speed.png", TextManager::averageSpeedText, &results.resScrn_averageSpeedText,
         &results.resScrn_averageSpeedDiffText, &results.resScrn_averageSpeedCoinsText},
    };
    for (int i = 0; i < 3; ++i) {
        // The rows sit at 84, 6 and -72. One more step of 78 gives -150, which is where the total
        // is placed, so a fourth row would land on it.
        const float y = 84.0f - i * 78.0f;
        RectTransform& icon = Widget(scene, sheet, "rowIcon", {0.5f, 0.5f}, {-320.0f, y}, {64.0f, 64.0f}, {0.5f, 0.5f});
        AddPicture(icon, rows[i].icon).SetRaycastTarget(false);
        RectTransform& label = Widget(scene, sheet, "rowLabel", {0.5f, 0.5f}, {-280.0f, y + 16.0f}, {260.0f, 30.0f},
                                      {0.0f, 0.5f});
        UIText& labelText = AddLabel(label, rows[i].label, 22.0f, TextAlignH::Left);
        labelText.SetColor(Color::Hex(0xc9c0b5));
        // The value shares its left edge at -280 with the row's label and sits 30 units lower, so
        // the two read as a stacked pair beside the icon.
        RectTransform& value = Widget(scene, sheet, "rowValue", {0.5f, 0.5f}, {-280.0f, y - 14.0f}, {220.0f, 40.0f},
                                      {0.0f, 0.5f});
        *rows[i].value = &AddLabel(value, "", 34.0f, TextAlignH::Left);
        RectTransform& diff = Widget(scene, sheet, "rowDiff", {0.5f, 0.5f}, {40.0f, y}, {170.0f, 40.0f}, {0.5f, 0.5f});
        *rows[i].diff = &AddLabel(diff, "", 30.0f);
        // The pivot is on the right, so 330 is the column's right edge. The total below uses the
        // same edge, which keeps the coin figures lined up whatever their length.
        RectTransform& coins = Widget(scene, sheet, "rowCoins", {0.5f, 0.5f}, {330.0f, y}, {200.0f, 40.0f},
                                      {1.0f, 0.5f});
        UIText& coinText = AddLabel(coins, "", 34.0f, TextAlignH::Right);
        coinText.SetColor(Color::Hex(0xffd966));
        *rows[i].coins = &coinText;
    }
    RectTransform& totalLabel = Widget(scene, sheet, "totalLabel", {0.5f, 0.5f}, {-280.0f, -150.0f}, {300.0f, 50.0f},
                                       {0.0f, 0.5f});
    AddLabel(totalLabel, TextManager::totalCoinsText, 32.0f, TextAlignH::Left);
    RectTransform& total = Widget(scene, sheet, "totalCoins", {0.5f, 0.5f}, {330.0f, -150.0f}, {260.0f, 56.0f},
                                  {1.0f, 0.5f});
    UIText& totalText = AddLabel(total, "", 44.0f, TextAlignH::Right);
    totalText.SetColor(Color::Hex(0xffd966));
    results.resScrn_totalCoinsText = &totalText;
}

// Retry and garage side by side at the bottom, below the total; the row centres whichever show.
void BuildResultButtons(Scene& scene, GameObject& sheet, ResultScreen& results, WindowButtons& windowButtons) {
    RectTransform& buttonRow = Widget(scene, sheet, "buttons", {0.5f, 0.0f}, {0.0f, 32.0f}, {700.0f, 96.0f},
                                      {0.5f, 0.0f});
    // Two buttons of 270 with a gap of 36 take 576 of the row's 700 units. With one of them
    // hidden, the other moves to the middle.
    auto& rowLayout = buttonRow.Object().AddComponent<HorizontalLayoutGroup>();
    rowLayout.SetSpacing(36.0f);
    rowLayout.SetChildAlignment(UIAlignment::MiddleCenter);
    UIText* retryLabelText = nullptr;
    UIButton& retryButton = LabelButton(scene, buttonRow.Object(), "retryButton", "ui/button.png",
                                        TextManager::restartText, "ui/icon_restart.png", &retryLabelText);
    // The listener keeps a reference to results, which must therefore outlive the button.
    retryButton.AddListener([&results] { results.RetryFromResultScreen(); });
    UIText* garageLabelText = nullptr;
    UIButton& garageButton = LabelButton(scene, buttonRow.Object(), "garageButton", "ui/button_green.png",
                                         TextManager::garageText, "", &garageLabelText);
    garageButton.AddListener([&results] { results.BackToGarageFromResultScreen(); });
    // Only the label texts are faded here; the buttons themselves are locked by BuildResultScreen.
    // Whatever unlocks them has to restore this alpha as well.
    garageLabelText->SetAlpha(0.4f);
    retryLabelText->SetAlpha(0.4f);
    results.resScrn_garageButton = &garageButton;
    results.resScrn_garageButtonText = garageLabelText;
    results.resScrn_retryButton = &retryButton;
    results.resScrn_retryButtonText = retryLabelText;
    windowButtons.resultRetry = &retryButton;
    windowButtons.resultGarage = &garageButton;
}

}  // namespace

// The result screen waits below the view until the run ends.
RectTransform& BuildResultScreen(Scene& scene, GameObject& root, ResultScreen& results, WindowButtons& windowButtons) {
    // It is parked at the same height as the pause window, so both share one hidden position.
    RectTransform& result = Widget(scene, root, "resultScreenWindow", {0.5f, 0.5f}, {0.0f, PauseWindow::kHiddenY},
                                   {760.0f, 640.0f}, {0.5f, 0.5f});
    Panel(result);
    GameObject& sheet = result.Object();
    results.resultScreenWindow = &result;
    RectTransform& header = Widget(scene, sheet, "header", {0.5f, 1.0f}, {0.0f, -58.0f}, {700.0f, 70.0f}, {0.5f, 0.5f});
    // The heading depends on how the run went, so it is built empty and set through this pointer.
    results.resScrn_headerText = &AddLabel(header, "", 50.0f);
    BuildResultBar(scene, sheet, results);
    BuildResultRows(scene, sheet, results);
    BuildResultButtons(scene, sheet, results, windowButtons);
    sheet.SetActive(false);
    // Faded and locked until the count-up ends.
    results.resScrn_garageButton->SetInteractable(false);
    results.resScrn_retryButton->SetInteractable(false);
    return result;
}

// The skip area over the whole screen, above the result window while it counts up.
RectTransform& BuildResultSkip(Scene& scene, GameObject& root, ResultScreen& results) {
    RectTransform& skip = Widget(scene, root, "resultScreenSkip", {0.5f, 0.5f}, {}, {1280.0f, 720.0f}, {0.5f, 0.5f});
    // Stretching makes the area follow its parent, so the 1280 by 720 above is just a starting
    // size and wider screens are covered too.
    skip.SetStretch();
    // The image has zero alpha: it shows nothing but gives the button a surface to be hit on.
    UIImage& skipImage = skip.Object().AddComponent<UIImage>();
    skipImage.SetColor(Color::Hex(0x000000, 0.0f));
    skip.Object().AddComponent<UIButton>().AddListener([&results] { results.SkipResultScreenAnimation(); });
    // While active, this area would take the taps meant for the result buttons, so it has to be
    // switched off again once the count-up is over.
    skip.Object().SetActive(false);
    results.resultScreenSkipGO = &skip.Object();
    return skip;
}

}  // namespace hh::level_ui
