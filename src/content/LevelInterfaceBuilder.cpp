#include "content/LevelInterfaceBuilder.h"

#include <string>

#include "content/LevelInterfaceParts.h"
#include "content/WidgetKit.h"
#include "flow/RunRestart.h"
#include "flow/SceneController.h"
#include "platform/input/Controls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/level/Dashboard.h"
#include "ui/level/DistanceBar.h"
#include "ui/level/LevelControls.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/PauseWindow.h"
#include "ui/level/ResultScreen.h"
#include "ui/level/TutorialOverlay.h"
#include "ui/level/WarningTexts.h"

namespace hh {
namespace level_ui {

// A widget under parent, anchored at `anchor` of the parent (and pivoting there too unless told).
RectTransform& Widget(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Vec2 pivot) {
    return MakeWidget(scene, parent, name, anchor, position, size, pivot.x < 0.0f ? anchor : pivot);
}

// A panel for the windows over the run.
UIImage& Panel(RectTransform& rect) {
    UIImage& image = AddPicture(rect, "ui/panel.png");
    image.SetType(UIImageType::Sliced);
    image.SetBorder(32, 32, 32, 32);
    return image;
}

DistanceTrack BuildDistanceTrack(Scene& scene, GameObject& parent, Vec2 position, float width, bool pointerCatching) {
    RectTransform& track = Widget(scene, parent, "distanceTrack", {0.5f, 1.0f}, position, {width, 40.0f}, {0.5f, 0.5f});
    UIImage& trackImage = AddPicture(track, "ui/distance_track.png", pointerCatching);
    trackImage.SetType(UIImageType::Sliced);
    trackImage.SetBorder(20, 20, 20, 20);
    RectTransform& fillRect = Widget(scene, track.Object(), "distanceBar", {0.5f, 0.5f}, {0.0f, 0.0f},
                                     {width - 18.0f, 22.0f}, {0.5f, 0.5f});
    UIImage& fill = AddPicture(fillRect, "ui/distance_fill.png", pointerCatching);
    fill.SetType(UIImageType::Filled);
    fill.SetFillAmount(0.0f);
    return {track, fillRect, fill};
}

// A green button with a label, at the bottom of a window.
UIButton& GreenButton(Scene& scene, GameObject& window, const std::string& name, Vec2 size, const std::string& label,
                      float labelSize) {
    RectTransform& rect = Widget(scene, window, name, {0.5f, 0.0f}, {0.0f, 30.0f}, size, {0.5f, 0.0f});
    UIImage& image = AddPicture(rect, "ui/button_green.png");
    image.SetType(UIImageType::Sliced);
    image.SetBorder(36, 32, 36, 36);
    auto& button = rect.Object().AddComponent<UIButton>();
    RectTransform& labelRect = Widget(scene, rect.Object(), "label", {0.5f, 0.5f}, {0.0f, 4.0f},
                                      {size.x - 20.0f, 60.0f}, {0.5f, 0.5f});
    AddLabel(labelRect, label, labelSize);
    return button;
}

}  // namespace level_ui

namespace {

using namespace level_ui;

// Each window takes the keys while it is open; the pause window over the intro and the turbo window.
void AddWindowFocus(LevelUIController& ui, const WindowButtons& b) {
    TutorialOverlay& tutorial = *ui.tutorial;
    auto& intro = tutorial.intro->AddComponent<FocusGroup>();
    intro.priority = 10;
    intro.SetButtons({b.introNext});
    intro.SetDefaultButton(b.introNext);
    UIButton* skip = b.introSkip;
    intro.SetConfirmAction([skip] { skip->Click(); });  // while the text types, confirm shows it all

    auto& turbo = tutorial.turboTutorialWindow->Object().AddComponent<FocusGroup>();
    turbo.priority = 10;
    turbo.SetButtons({b.turboClose});
    turbo.SetDefaultButton(b.turboClose);
    turbo.SetBackAction([&tutorial] { tutorial.CloseTutorialWindow(); });
    turbo.SetOpenWhen(FocusGroup::RestingAt(*tutorial.turboTutorialWindow, {0.0f, 0.0f}));

    auto& pause = ui.pause->pauseWindow->Object().AddComponent<FocusGroup>();
    pause.priority = 20;
    pause.SetButtons(b.pause);
    pause.SetDefaultButton(b.pauseResume);
    pause.SetBackAction([&ui] { ui.ContinuePlay(); });
    pause.AlsoBackOn(Control::Pause);  // the pause key closes it again
    pause.SetOpenWhen(FocusGroup::RestingAt(*ui.pause->pauseWindow, {0.0f, 0.0f}));

    ResultScreen& results = *ui.results;
    auto& result = results.resultScreenWindow->Object().AddComponent<FocusGroup>();
    result.priority = 30;
    result.SetButtons({b.resultRetry, b.resultGarage});
    result.SetDefaultButton(b.resultGarage);
    // While the figures count up the buttons are locked: confirm and back show the final figures.
    result.SetConfirmAction([&results] { results.SkipResultScreenAnimation(); });
    result.SetBackAction([&results] {
        if (results.resScrn_garageButton->Interactable()) results.BackToGarageFromResultScreen();
        else results.SkipResultScreenAnimation();
    });
    result.SetOpenWhen(FocusGroup::RestingAt(*results.resultScreenWindow, {0.0f, 0.0f}));
}

// The canvas over the stage, fitted to the 1280 x 720 reference screen.
GameObject& MakeInterfaceCanvas(Scene& scene) {
    GameObject& root = scene.CreateObject("LevelUI", nullptr, false);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(10);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1280.0f, 720.0f});
    scaler.SetMatchWidthOrHeight(1.0f);
    // Tall and very wide windows get a canvas at least 1280 x 720 units, so that nothing overlaps.
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    return root;
}

// The interface's ways out of the run lead through the scene flow.
void ConnectExits(LevelUIController& ui) {
    ui.exits.restart = [] { RunRestart::Restart(); };
    ui.exits.retryOffered = [] { return RunRestart::RetryOffered(); };
    ui.exits.toGarage = [] { SceneController::LoadScene("menu", LoadingScene::GameToMenu); };
    ui.restarted = RunRestart::TakeRestarted();
}

// The fader covers the scene as it opens and lifts when the run is ready; it also dims the stage
// behind the windows, which are drawn over it.
UIImage& BuildFader(Scene& scene, GameObject& root) {
    RectTransform& faderRect = Widget(scene, root, "fader", {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f},
                                      {0.5f, 0.5f});
    faderRect.SetStretch();
    UIImage& faderImage = faderRect.Object().AddComponent<UIImage>();
    faderImage.SetColor(Color::Hex(0x000000, 1.0f));
    faderImage.SetRaycastTarget(false);
    return faderImage;
}

// The keyboard and gamepad press the touch buttons.
LevelControls& AddKeys(GameObject& root, LevelUIController& ui, const TouchButtons& b) {
    auto& keys = root.AddComponent<LevelControls>();
    keys.levelUIController = &ui;
    keys.gasButton = b.gas;
    keys.turboButton = b.turbo;
    keys.leftButton = b.left;
    keys.rightButton = b.right;
    return keys;
}

}  // namespace

LevelUIController& BuildLevelInterface(Scene& scene, LevelControls*& controls) {
    GameObject& root = MakeInterfaceCanvas(scene);
    auto& ui = root.AddComponent<LevelUIController>();
    auto& dashboard = root.AddComponent<Dashboard>();
    auto& distance = root.AddComponent<DistanceBar>();
    auto& results = root.AddComponent<ResultScreen>();
    auto& pause = root.AddComponent<PauseWindow>();
    auto& tutorial = root.AddComponent<TutorialOverlay>();
    ui.uiCanvasScaler = root.GetComponent<CanvasScaler>();
    ui.dashboard = &dashboard;
    ui.distance = &distance;
    ui.results = &results;
    ui.pause = &pause;
    ui.tutorial = &tutorial;
    ConnectExits(ui);
    WindowButtons windowButtons;

    BuildGauges(scene, root, dashboard);
    BuildDistanceBar(scene, root, distance);
    BuildBulletCounter(scene, root, dashboard);
    const TouchButtons touch = BuildTouchButtons(scene, root, ui);
    BuildTutorialHints(scene, root, tutorial, touch);
    ui.warnings = tutorial.warnings = &BuildWarnings(scene, root);
    RectTransform& introRect = BuildIntro(scene, root, ui, tutorial, windowButtons);
    RectTransform& turboWindow = BuildTurboLesson(scene, root, tutorial, windowButtons);
    RectTransform& result = BuildResultScreen(scene, root, results, windowButtons);
    RectTransform& skip = BuildResultSkip(scene, root, results);

    // The pause button, top right.
    RectTransform& pauseRect = Widget(scene, root, "btn_pause", {1.0f, 1.0f}, {-24.0f, -24.0f},
                                      PictureSize("ui/btn_pause.png"));
    AddPicture(pauseRect, "ui/btn_pause.png");
    pauseRect.Object().AddComponent<UIButton>().AddListener([&ui] { ui.PauseButtonPressed(); });

    UIImage& fader = BuildFader(scene, root);
    ui.fader = pause.fader = results.fader = tutorial.fader = &fader;
    // The intro, the turbo window, the result screen and its skip area draw over the fader, like the
    // pause window made next.
    introRect.GetTransform().SetAsLastSibling();
    turboWindow.GetTransform().SetAsLastSibling();
    result.GetTransform().SetAsLastSibling();
    skip.GetTransform().SetAsLastSibling();
    BuildPauseWindow(scene, root, ui, pause, windowButtons);

    results.warnings = ui.warnings;
    results.distanceBar = &distance;
    results.exits = &ui.exits;
    controls = &AddKeys(root, ui, touch);
    AddWindowFocus(ui, windowButtons);
    root.SetActive(true);
    return ui;
}

}  // namespace hh
