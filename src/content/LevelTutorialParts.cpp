/*
 * Builds the two tutorial windows of a level, the typed intro and the turbo lesson, and registers
 * them with the tutorial overlay. The intro's behaviour sits in a typewriter component that gets
 * the text, both buttons and the level controller as pointers, while the lesson's one button calls
 * the overlay directly. Both windows are returned inactive, and their buttons are also listed in
 * the window buttons.
 */
#include "content/LevelInterfaceParts.h"

#include <string>

#include "content/WidgetKit.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/PauseWindow.h"
#include "ui/level/TutorialOverlay.h"
#include "ui/level/TypeWriterEffect.h"

namespace hh::level_ui {

// The intro of the tutorial: a panel whose text types itself out; a tap skips, NEXT closes it.
RectTransform& BuildIntro(Scene& scene, GameObject& root, LevelUIController& ui, TutorialOverlay& tutorial,
                          WindowButtons& windowButtons) {
    // The intro is built at its final place near the centre, not at the hidden height, so
    // activating it is enough to show it.
    RectTransform& introRect = Widget(scene, root, "intro", {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 460.0f},
                                      {0.5f, 0.5f});
    Panel(introRect);
    // The whole panel is the skip button. A pressed scale of 1 keeps it from shrinking under the
    // finger, which would look wrong on a panel of this size.
    auto& introSkip = introRect.Object().AddComponent<UIButton>();
    introSkip.SetPressedScale(1.0f);
    introSkip.SetTints(Color::White(), Color::White(), Color::White());  // the panel stays as it is once typed
    RectTransform& introTextRect = Widget(scene, introRect.Object(), "text", {0.5f, 0.5f}, {0.0f, 50.0f},
                                          {820.0f, 300.0f}, {0.5f, 0.5f});
    // Left-aligned: a typed line grows from where it will stay.
    UIText& introText = AddLabel(introTextRect, TextManager::introText, 32.0f, TextAlignH::Left);
    introText.SetWrap(true);
    introText.SetBold(false);
    UIButton& next = GreenButton(scene, introRect.Object(), "next", {260.0f, 90.0f}, TextManager::nextText, 34.0f);
    // NEXT starts hidden, so the first tap can only skip the typing; the typewriter holds the
    // pointer needed to show it.
    next.Object().SetActive(false);
    // No listener is added to either intro button here. The component has to be given its text,
    // buttons and controller before the intro is first shown.
    auto& typewriter = introRect.Object().AddComponent<TypeWriterEffect>();
    typewriter.typewriterText = &introText;
    typewriter.skipButton = &introSkip;
    typewriter.nextButton = &next;
    windowButtons.introSkip = &introSkip;
    windowButtons.introNext = &next;
    typewriter.levelUIController = &ui;
    introRect.Object().SetActive(false);
    tutorial.intro = &introRect.Object();
    tutorial.introTW = &typewriter;
    return introRect;
}

// The turbo lesson's window, shown once after the first turbo is fitted.
RectTransform& BuildTurboLesson(Scene& scene, GameObject& root, TutorialOverlay& tutorial,
                                WindowButtons& windowButtons) {
    RectTransform& turboWindow = Widget(scene, root, "turboTutorialWindow", {0.5f, 0.5f}, {0.0f, PauseWindow::kHiddenY},
                                        {820.0f, 420.0f}, {0.5f, 0.5f});
    Panel(turboWindow);
    // Pointers avoid copying the strings; the text is read when the labels are made below, so it
    // is in the language current at that moment.
    const std::string* lessons[] = {&TextManager::turboWindow1Text, &TextManager::turboWindow2Text,
                                    &TextManager::turboWindow3Text};
    for (int i = 0; i < 3; ++i) {
        // The lines hang from the top edge at -60, -130 and -200. The first is set in 40 as a
        // heading, the others in 28.
        RectTransform& line = Widget(scene, turboWindow.Object(), "line", {0.5f, 1.0f}, {0.0f, -60.0f - i * 70.0f},
                                     {760.0f, 60.0f}, {0.5f, 0.5f});
        UIText& text = AddLabel(line, *lessons[i], i == 0 ? 40.0f : 28.0f);
        text.SetWrap(true);
    }
    UIButton& close = GreenButton(scene, turboWindow.Object(), "close", {220.0f, 90.0f}, "OK", 36.0f);
    close.AddListener([&tutorial] { tutorial.CloseTutorialWindow(); });
    windowButtons.turboClose = &close;
    turboWindow.Object().SetActive(false);
    tutorial.turboTutorialWindow = &turboWindow;
    return turboWindow;
}

}  // namespace hh::level_ui
