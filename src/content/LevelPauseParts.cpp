/*
 * Builds the level's pause window under the given root and hands its parts to the objects that run
 * it. A local helper makes the five buttons, and the builder then connects each one to its own
 * call on the level controller. Pointers to the switches' backgrounds and off marks go to the
 * pause object, while the buttons themselves go into the window button lists. The window ends up
 * inactive at its hidden height, so showing it takes both activating and moving it.
 */
#include "content/LevelInterfaceParts.h"

#include <string>

#include "content/WidgetKit.h"

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/PauseWindow.h"

namespace hh::level_ui {
namespace {

// One of the pause window's buttons: a switch (with its off mark) or a labelled button, an icon on it.
UIButton& PauseButton(Scene& scene, GameObject& window, const std::string& name, const std::string& background,
                      const std::string& icon, Vec2 position, Vec2 size, GameObject** offIcon) {
    RectTransform& rect = Widget(scene, window, name, {0.5f, 0.5f}, position, size, {0.5f, 0.5f});
    UIImage& image = AddPicture(rect, background);
    // The path picks the drawing mode: "ui/button.png" and "ui/button_green.png" contain "button"
    // and get a sliced border, so their corners keep their shape at 140 by 110, while
    // "ui/switch_on.png" stays a plain picture.
    if (background.find("button") != std::string::npos) {
        image.SetType(UIImageType::Sliced);
        image.SetBorder(36, 32, 36, 36);
    }
    auto& button = rect.Object().AddComponent<UIButton>();
    RectTransform& iconRect = Widget(scene, rect.Object(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f},
                                     {0.5f, 0.5f});
    // The icon lies over the button, so it must not take the raycast meant for the button.
    AddPicture(iconRect, icon).SetRaycastTarget(false);
    // A null offIcon means no off mark, as for restart, resume and garage. The mark has the icon's
    // place and size, and its visibility is left to whoever holds the pointer.
    if (offIcon) {
        RectTransform& off = Widget(scene, rect.Object(), "off", {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f},
                                    {0.5f, 0.5f});
        AddPicture(off, "ui/icon_off.png").SetRaycastTarget(false);
        *offIcon = &off.Object();
    }
    return button;
}

}  // namespace

// The pause window, which waits below the screen.
void BuildPauseWindow(Scene& scene, GameObject& root, LevelUIController& ui, PauseWindow& pause,
                      WindowButtons& windowButtons) {
    RectTransform& window = Widget(scene, root, "pauseWindow", {0.5f, 0.5f}, {0.0f, PauseWindow::kHiddenY},
                                   {560.0f, 460.0f}, {0.5f, 0.5f});
    Panel(window);
    RectTransform& pauseTitle = Widget(scene, window.Object(), "title", {0.5f, 1.0f}, {0.0f, -62.0f}, {500.0f, 70.0f},
                                       {0.5f, 0.5f});
    AddLabel(pauseTitle, TextManager::pauseText, 52.0f);
    // Index 0 is the on picture and index 1 the off picture; both switches are built with the on
    // picture.
    pause.btnBgs = {Sprite::Load("ui/switch_on.png"), Sprite::Load("ui/switch_off.png")};
    GameObject& w = window.Object();
    UIButton& music = PauseButton(scene, w, "music", "ui/switch_on.png", "ui/icon_music.png", {-90.0f, 40.0f},
                                  {136.0f, 136.0f}, &pause.musicOffIcon);
    pause.musicButtonBg = music.Object().GetComponent<UIImage>();
    // The listener holds ui by reference, so the controller must outlive this button; the same
    // goes for the listeners below.
    music.AddListener([&ui] { ui.MusicButtonPressed(); });
    UIButton& sound = PauseButton(scene, w, "sound", "ui/switch_on.png", "ui/icon_sound.png", {90.0f, 40.0f},
                                  {136.0f, 136.0f}, &pause.soundOffIcon);
    pause.soundButtonBg = sound.Object().GetComponent<UIImage>();
    sound.AddListener([&ui] { ui.SoundButtonPressed(); });
    UIButton& restart = PauseButton(scene, w, "restart", "ui/button.png", "ui/icon_restart.png", {-160.0f, -130.0f},
                                    {140.0f, 110.0f}, nullptr);
    restart.AddListener([&ui] { ui.RestartGame(); });
    UIButton& resume = PauseButton(scene, w, "resume", "ui/button_green.png", "ui/icon_resume.png", {0.0f, -130.0f},
                                   {140.0f, 110.0f}, nullptr);
    resume.AddListener([&ui] { ui.ContinuePlay(); });
    UIButton& toGarage = PauseButton(scene, w, "garage", "ui/button.png", "ui/icon_garage.png", {160.0f, -130.0f},
                                     {140.0f, 110.0f}, nullptr);
    toGarage.AddListener([&ui] { ui.BackToGarage(); });
    windowButtons.pause = {&music, &sound, &restart, &resume, &toGarage};
    windowButtons.pauseResume = &resume;
    w.SetActive(false);
    pause.pauseWindow = &window;
}

}  // namespace hh::level_ui
