/*
 * Reveals the intro text character by character, then brings in a pulsing button that closes the
 * intro. StartTyping hides the text and starts the Typing routine, whose loop runs while the
 * shared `typing` flag is set. Reaching the last character and a tap on skip both clear that flag,
 * so both ways lead through the end of the routine to ShowNextButton.
 */
#include "ui/level/TypeWriterEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "ui/level/LevelUIController.h"

namespace hh {

void TypeWriterEffect::Start() {
    // Typing may already have begun before Start runs; hiding the text then would undo it.
    if (typewriterText && !typing) typewriterText->SetMaxVisibleCharacters(0);
}

void TypeWriterEffect::StartTyping(std::function<void()> callBack) {
    if (typewriterText) typewriterText->SetMaxVisibleCharacters(0);
    typing = true;
    StartRoutine(Typing(std::move(callBack)));
    if (skipButton) skipButton->AddListener([this] { SkipWriting(); });
}

Routine TypeWriterEffect::Typing(std::function<void()> callBack) {
    const int n = typewriterText ? typewriterText->CharacterCount() : 0;
    int k = 0;
    co_await WaitForSeconds{1.0f};
    while (typing) {
        if (typewriterText) typewriterText->SetMaxVisibleCharacters(k);
        if (k >= n) typing = false;
        ++k;
        co_await WaitForSeconds{Random::Range(0.02f, 0.07f)};
    }
    // After a skip the routine arrives here when its current wait ends, so the next button is set
    // up once, by the routine and not by SkipWriting.
    if (skipButton) {
        skipButton->RemoveAllListeners();
        skipButton->SetInteractable(false);
    }
    ShowNextButton();
    if (callBack) callBack();
}

void TypeWriterEffect::SkipWriting() {
    if (typewriterText) typewriterText->SetMaxVisibleCharacters(typewriterText->CharacterCount());
    typing = false;
    if (skipButton) {
        skipButton->RemoveAllListeners();
        skipButton->SetInteractable(false);
    }
}

void TypeWriterEffect::ShowNextButton() {
    if (!nextButton) return;
    UIButton* button = nextButton;
    Transform* t = &button->GetTransform();
    const Vec3 scale = t->LocalScale();
    TweenService::Instance()
        .To([t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, scale * 1.1f, 0.3f)
        .SetDelay(1.0f)
        .SetLoops(-1, TweenLoop::Yoyo)
        .SetTarget(t)
        .SetLink(button->AliveToken())
        .OnStart([this, button] {
            button->Object().SetActive(true);
            button->AddListener([this] { IntroOut(); });
        });
}

void TypeWriterEffect::IntroOut() {
    if (levelUIController) levelUIController->IntroOut();
    if (nextButton) {
        nextButton->RemoveAllListeners();
        nextButton->SetInteractable(false);
    }
}

}  // namespace hh
