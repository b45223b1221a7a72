/*
 * Assembles the garage scene: camera, music, four stacked canvases, then the screen parts on them.
 * MenuController is the hub that the builders fill with pointers to their widgets, while
 * FocusButtons collects buttons for AddFocus, which therefore comes after them all. Within a
 * canvas, what is made later is drawn on top, so the order of the calls is also the order of the
 * layers.
 */
#include "content/GarageSceneBuilder.h"

#include "audio/MenuMusicController.h"
#include "content/FlowScenes.h"
#include "content/GarageParts.h"
#include "content/WidgetKit.h"
#include "flow/GameController.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIImage.h"
#include "ui/garage/MenuController.h"

namespace hh {
namespace {

const Color kBackdrop = Color::Hex(0x2b2530);

}  // namespace

void BuildGarageScene(Scene& scene) {
    using namespace garage;
    AddBootstrap(scene);
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>().SetBackgroundColor(kBackdrop);

    // Created switched off; the loop at the end switches it on with the canvases, once everything
    // is wired.
    GameObject& musicObject = scene.CreateObject("MusicController", nullptr, false);
    auto& music = musicObject.AddComponent<MenuMusicController>();

    // Back to front: the car in its room, the bars and buttons, the map, the windows.
    GameObject& carCanvas = MakeCanvas(scene, "CarCanvas", 0);
    GameObject& barCanvas = MakeCanvas(scene, "TopBottomAndBottomBarCanvas", 1);
    GameObject& mapCanvas = MakeCanvas(scene, "MapCanvas", 2);
    GameObject& windowCanvas = MakeCanvas(scene, "WindowCanvas", 3);
    // Made before the builders run, since they write into it.
    auto& menu = windowCanvas.AddComponent<MenuController>();
    windowCanvas.SetTag("MenuController");
    menu.musicController = &music;
    menu.playGame = [] { GameController::PlayGame(); };
    menu.carCanvas = carCanvas.GetComponent<CanvasScaler>();
    menu.topBottomAndBottomBarCanvas = barCanvas.GetComponent<CanvasScaler>();
    menu.windowCanvasScaler = windowCanvas.GetComponent<CanvasScaler>();

    // Lives only until this function returns, so AddFocus has to copy out whatever must last.
    FocusButtons keys;
    BuildRoom(scene, carCanvas, menu, music);
    BuildTopBar(scene, barCanvas, menu);
    // Must precede BuildTutorialPicture, which reads the fuel button's rectangle to place its hole
    // and has to lie over the strip.
    RectTransform& upgradeStrip = BuildUpgradeBar(scene, barCanvas, menu);
    BuildMainButtons(scene, barCanvas, menu, keys);
    BuildTutorialPicture(scene, barCanvas, upgradeStrip, menu);
    BuildStageMap(scene, mapCanvas, menu, music);

    // Dims the garage and the map behind the game-finished window, and covers the map's opening and closing.
    menu.menuFader = &AddFullScreenImage(scene, windowCanvas, "menuFader", Color::Hex(0x000000, 0.0f));
    menu.menuFader->SetRaycastTarget(true);
    // Off until needed, as it would take touches even while fully transparent.
    menu.menuFader->Object().SetActive(false);
    BuildGameFinishedWindow(scene, windowCanvas, menu, keys);
    BuildUpgradeWindow(scene, windowCanvas, menu, keys);
    // Also makes windowFader, which thus lies over the two windows built before it and under those
    // built after.
    BuildSettingsWindow(scene, windowCanvas, menu, music, keys);
    BuildControlsWindow(scene, windowCanvas, menu, music, keys);
    BuildQuitWindow(scene, windowCanvas, menu, keys);
    // Opaque from the start and made last, so it covers the windows too.
    menu.topFader = &AddFullScreenImage(scene, windowCanvas, "topFader", Color::Hex(0x000000, 1.0f));
    AddFocus(barCanvas, menu, keys);

    for (GameObject* root : {&musicObject, &carCanvas, &barCanvas, &mapCanvas, &windowCanvas}) root->SetActive(true);
}

}  // namespace hh
