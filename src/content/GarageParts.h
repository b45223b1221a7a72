#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace hh {

class CarUIObject;
class GameObject;
class MenuController;
class MenuMusicController;
class RectTransform;
class Scene;
class UIButton;
class UIImage;
class UIText;

// The pieces the garage scene is built from, one screen part a function, on the 1280 x 720 reference screen.
namespace garage {

inline const Color kGold = Color::Hex(0xffd966);

// The buttons of each screen that the keyboard and the controller reach, as the builders make them; the
// rest (upgrade buttons, buy, the map's) the garage's behaviours hold already.
struct FocusButtons {
    UIButton* settings = nullptr;
    UIButton* map = nullptr;
    UIButton* play = nullptr;
    UIButton* upgradeClose = nullptr;
    std::vector<UIButton*> settingsWindow;  // in reading order, the first the default
    UIButton* settingsClose = nullptr;
    UIButton* controls = nullptr;           // the settings' way to the controls page
    std::vector<UIButton*> controlsWindow;  // likewise
    UIButton* quitYes = nullptr;
    UIButton* quitNo = nullptr;
    UIButton* finishedToMap = nullptr;
    UIButton* finishedClose = nullptr;
};

// Garage pictures take no touches unless told.
UIImage& Picture(RectTransform& rect, const std::string& sprite, bool hits = false);
// A large picture filling rect, drawn as a grid of pieces of the picture no larger than maxPiece pixels,
// since the software renderer smears big textured triangles. Returns the first piece.
UIImage& TiledPicture(Scene& scene, RectTransform& rect, const std::string& sprite, bool hits, int maxPiece = 256);
// A nine-sliced window panel.
UIImage& Panel(RectTransform& rect, const std::string& sprite, bool hits);
// A push button with a label on it.
UIButton& TextButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                     Vec2 position, Vec2 size, const std::string& text, float textSize, UIText** label = nullptr);
// A window panel, out of sight above the screen (at outY) and switched off until it slides in.
RectTransform& SlidingWindow(Scene& scene, GameObject& canvas, const std::string& name, Vec2 size, float outY);
// A window's title across its top, set again in each language when it is one of the catalogue's (field).
UIText& Header(Scene& scene, GameObject& window, const std::string& text, MenuController& menu,
               const std::string* field);
// The red "X" of a window, in its upper-right corner, closing whatever window is in front.
UIButton& CloseButton(Scene& scene, GameObject& window, MenuController& menu);
// A tutorial arrow pointing down at what is under it, bobbing while shown. Starts hidden.
GameObject& Arrow(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position);

// How a car picture is placed: the screen space one picture pixel takes, and where it stands.
struct CarPlacement {
    float unitsPerPixel = 0.8f;  // canvas units per picture pixel
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{-130.0f, -10.0f};  // of the display's centre
    bool onMap = false;              // with a lock and its sheet, shown until the car is unlocked
};
CarUIObject& CarDisplay(Scene& scene, GameObject& parent, int car, MenuMusicController& music, const CarPlacement& at);

// The workshop behind the car, and the current car's display for each car.
void BuildRoom(Scene& scene, GameObject& carCanvas, MenuController& menu, MenuMusicController& music);
// Stage, title and balance along the top; the settings, map and play buttons.
void BuildTopBar(Scene& scene, GameObject& barCanvas, MenuController& menu);
void BuildMainButtons(Scene& scene, GameObject& barCanvas, MenuController& menu, FocusButtons& keys);
// The eight upgrade buttons along the bottom and the tutorial's arrow at the fuel; returns the strip.
RectTransform& BuildUpgradeBar(Scene& scene, GameObject& barCanvas, MenuController& menu);
void BuildUpgradeWindow(Scene& scene, GameObject& canvas, MenuController& menu, FocusButtons& keys);
void BuildSettingsWindow(Scene& scene, GameObject& canvas, MenuController& menu, MenuMusicController& music,
                         FocusButtons& keys);
// The settings' page of controls, in the settings window's place.
void BuildControlsWindow(Scene& scene, GameObject& canvas, MenuController& menu, MenuMusicController& music,
                         FocusButtons& keys);
void BuildQuitWindow(Scene& scene, GameObject& canvas, MenuController& menu, FocusButtons& keys);
void BuildGameFinishedWindow(Scene& scene, GameObject& canvas, MenuController& menu, FocusButtons& keys);
// The welcome over the tutorial garage, pointing at the fuel upgrade of the strip.
void BuildTutorialPicture(Scene& scene, GameObject& barCanvas, RectTransform& upgradeStrip, MenuController& menu);
// The stage map on its own canvas, between the garage and its windows.
void BuildStageMap(Scene& scene, GameObject& mapCanvas, MenuController& menu, MenuMusicController& music);
// Every screen and window by keys and controller: what each offers, what back does, which is in front.
void AddFocus(GameObject& barCanvas, MenuController& menu, const FocusButtons& keys);

}  // namespace garage
}  // namespace hh
