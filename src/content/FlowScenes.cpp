/*
 * Builds the splash and loading scenes in code and adds the object that carries the
 * GameController. Both scenes get a camera, a canvas with a backdrop and logo, and a SceneLoader
 * wired to a progress bar and a fade overlay. They differ in who starts the load: the loading
 * scene's loader has loadOnStart set, while the splash leaves it off and gives the loader to
 * SplashLoader.
 */
#include "content/FlowScenes.h"

#include "content/WidgetKit.h"

#include <string>

#include "flow/GameController.h"
#include "flow/SceneLoader.h"
#include "flow/SplashLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"

namespace hh {
namespace {

const Color kBackdrop = Color::Hex(0x2b2530);

void AddCamera(Scene& scene, Color background) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.AddComponent<Camera>().SetBackgroundColor(background);
}

// A loader with a bar at the bottom and an overlay over everything; the overlay starts opaque.
SceneLoader& AddLoader(Scene& scene, GameObject& canvas, bool loadOnStart) {
    RectTransform& frame = MakeWidget(scene, canvas, "loadingFrame", {0.5f, 0.0f}, {0.0f, 90.0f}, {620.0f, 56.0f});
    auto& frameImage = frame.Object().AddComponent<UIImage>();
    frameImage.SetSprite(Sprite::Load("ui/loading_frame.png"));
    frameImage.SetType(UIImageType::Sliced);
    frameImage.SetBorder(24, 24, 24, 24);
    // A child of the frame, so hiding the frame hides the bar too. At 596 by 32 within 620 by 56
    // it leaves a 12-unit rim all round.
    RectTransform& fill = MakeWidget(scene, frame.Object(), "loadingFill", {0.5f, 0.5f}, {}, {596.0f, 32.0f});
    auto& fillImage = fill.Object().AddComponent<UIImage>();
    fillImage.SetSprite(Sprite::Load("ui/loading_fill.png"));
    fillImage.SetType(UIImageType::Filled);
    fillImage.SetFillAmount(0.0f);
    // Made after the bar, and in both scenes after the background and the logo, so that it lies
    // over them all.
    UIImage& overlay = AddFullScreenImage(scene, canvas, "fadeOverlay", Color::Hex(0x000000, 1.0f));
    auto& loader = canvas.AddComponent<SceneLoader>();
    loader.loadOnStart = loadOnStart;
    loader.progressBar = &fillImage;
    loader.fadeOverlay = &overlay;
    return loader;
}

}  // namespace

void AddBootstrap(Scene& scene) { scene.CreateObject("GameController").AddComponent<GameController>(); }

void BuildSplashScene(Scene& scene) {
    AddBootstrap(scene);
    AddCamera(scene, kBackdrop);
    GameObject& canvas = MakeCanvas(scene, "SplashCanvas");
    AddFullScreenImage(scene, canvas, "background", kBackdrop);
    SpritePtr logoSprite = Sprite::Load("ui/logo.png");
    // One canvas unit for each picture pixel, so the logo keeps its own size and shape.
    RectTransform& logoRect = MakeWidget(scene, canvas, "logo", {0.5f, 0.5f}, {0.0f, 20.0f},
                                         {static_cast<float>(logoSprite->Rect().w),
                                          static_cast<float>(logoSprite->Rect().h)});
    auto& logo = logoRect.Object().AddComponent<UIImage>();
    logo.SetSprite(logoSprite);
    logo.SetPreserveAspect(true);
    logo.SetAlpha(0.0f);
    SceneLoader& loader = AddLoader(scene, canvas, false);
    // The splash's own overlay starts clear: the logo fades in on its own.
    loader.fadeOverlay->SetAlpha(0.0f);
    // AddLoader leaves the overlay opaque, which would cover the logo, so here it is switched off
    // as well as cleared.
    loader.fadeOverlay->Object().SetActive(false);
    // The parent is loadingFrame, so the frame and its fill disappear together.
    loader.progressBar->Object().Parent()->SetActive(false);
    auto& splash = canvas.AddComponent<SplashLoader>();
    splash.sceneLoader = &loader;
    splash.quarvelLogoImg = &logo;
    // Kept last: by now the loader and the splash have the pointers they work with.
    canvas.SetActive(true);
}

void BuildLoadingScene(Scene& scene) {
    AddCamera(scene, kBackdrop);
    GameObject& canvas = MakeCanvas(scene, "LoadingCanvas");
    AddFullScreenImage(scene, canvas, "background", kBackdrop);
    SpritePtr logoSprite = Sprite::Load("ui/logo.png");
    // The logo at 60 percent of its pixel size: a 500 by 200 picture would take 300 by 120 units.
    RectTransform& logoRect = MakeWidget(scene, canvas, "logo", {0.5f, 0.5f}, {0.0f, 60.0f},
                                         {logoSprite->Rect().w * 0.6f, logoSprite->Rect().h * 0.6f});
    auto& logo = logoRect.Object().AddComponent<UIImage>();
    logo.SetSprite(logoSprite);
    logo.SetPreserveAspect(true);
    // True lets this loader begin by itself, as there is no SplashLoader here to start it.
    AddLoader(scene, canvas, true);
    canvas.SetActive(true);
}

}  // namespace hh
