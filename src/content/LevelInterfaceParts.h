#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

class Dashboard;
class DistanceBar;
class GameObject;
class LevelUIController;
class PauseWindow;
class RectTransform;
class ResultScreen;
class TutorialOverlay;
class Scene;
class UIButton;
class UIImage;
class WarningTexts;

// The pieces the stage's interface is built from, one screen part a function, on the 1280 x 720 reference
// screen. BuildLevelInterface calls them in drawing order, back to front.
namespace level_ui {

// A widget under parent, anchored at `anchor` of the parent (and pivoting there too unless told).
RectTransform& Widget(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Vec2 pivot = {-1.0f, -1.0f});
// A nine-sliced panel for the windows over the run.
UIImage& Panel(RectTransform& rect);
// A distance track (the sliced groove, 40 high) anchored top centre of parent, with its fill bar inside
// (9 narrower each side, 22 high) starting empty; pointerCatching says whether the two take taps.
struct DistanceTrack {
    RectTransform& track;
    RectTransform& fillRect;
    UIImage& fill;
};
DistanceTrack BuildDistanceTrack(Scene& scene, GameObject& parent, Vec2 position, float width, bool pointerCatching);
// A green button with a label, at the bottom of a window.
UIButton& GreenButton(Scene& scene, GameObject& window, const std::string& name, Vec2 size, const std::string& label,
                      float labelSize);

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

// The touch buttons for the thumbs.
struct TouchButtons {
    UIButton* left = nullptr;
    UIButton* right = nullptr;
    UIButton* gas = nullptr;
    UIButton* turbo = nullptr;
};

// The dashboard's gauges top left, the distance bar top centre and the bullet counter under it.
void BuildGauges(Scene& scene, GameObject& root, Dashboard& dashboard);
void BuildDistanceBar(Scene& scene, GameObject& root, DistanceBar& bar);
void BuildBulletCounter(Scene& scene, GameObject& root, Dashboard& dashboard);
// Tilt buttons under the left thumb, gas and turbo under the right one; then the tutorial's dimming
// layer with its hints over them, and the warnings.
TouchButtons BuildTouchButtons(Scene& scene, GameObject& root, LevelUIController& ui);
void BuildTutorialHints(Scene& scene, GameObject& root, TutorialOverlay& tutorial, const TouchButtons& b);
WarningTexts& BuildWarnings(Scene& scene, GameObject& root);
// The tutorial's intro and the turbo lesson's window.
RectTransform& BuildIntro(Scene& scene, GameObject& root, LevelUIController& ui, TutorialOverlay& tutorial,
                          WindowButtons& windowButtons);
RectTransform& BuildTurboLesson(Scene& scene, GameObject& root, TutorialOverlay& tutorial,
                                WindowButtons& windowButtons);
// The result screen and the skip area over it.
RectTransform& BuildResultScreen(Scene& scene, GameObject& root, ResultScreen& results, WindowButtons& windowButtons);
RectTransform& BuildResultSkip(Scene& scene, GameObject& root, ResultScreen& results);
// The pause window, which waits below the screen.
void BuildPauseWindow(Scene& scene, GameObject& root, LevelUIController& ui, PauseWindow& pause,
                      WindowButtons& windowButtons);

}  // namespace level_ui
}  // namespace hh
