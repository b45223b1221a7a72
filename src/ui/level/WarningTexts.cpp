/*
 * Shows short warnings in a pool of text slots and pulses hint texts, with the tween service
 * holding the state: a warning is up while a tween with its id runs, and a hint pulses while a
 * tween targets its transform. ShowWarningText takes an inactive slot, and the end of its sequence
 * deactivates the slot, which returns it to the pool. Pulse and StopPulse work on the text they
 * are given and use no slot.
 */
#include "ui/level/WarningTexts.h"

#include "core/RunResults.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"

namespace hh {
namespace {
std::string WarningId(int id) { return "WARNING" + std::to_string(id); }
}  // namespace

void WarningTexts::ShowNoFuel() {
    if (!TweenService::Instance().IsTweening(WarningId(1))) ShowWarningText(1);
}
void WarningTexts::ShowNoTurbo() {
    if (!TweenService::Instance().IsTweening(WarningId(2))) ShowWarningText(2);
}
void WarningTexts::ShowTooSlow() {
    if (!TweenService::Instance().IsTweening(WarningId(3))) ShowWarningText(3);
}
void WarningTexts::HideTooSlow() {
    // Completing jumps the sequence to its end, so its completion callback frees the slot; a
    // killed sequence would leave the slot active and taken.
    if (TweenService::Instance().IsTweening(WarningId(3))) TweenService::Instance().Complete(WarningId(3));
}
void WarningTexts::HideAll() {
    for (int id = 1; id <= 3; ++id)
        if (TweenService::Instance().IsTweening(WarningId(id))) TweenService::Instance().Complete(WarningId(id));
}

// The check for a warning already on screen is in the callers, so a direct call can show the same
// one twice.
void WarningTexts::ShowWarningText(int warningId) {
    if (RunResults::gameLost) return;  // nothing to warn about once the run is over
    UIText* slot = nullptr;
    for (UIText* text : warningTexts)
        if (text && !text->Object().ActiveInHierarchy()) {
            slot = text;
            break;
        }
    // With all slots busy the warning is dropped, not queued.
    if (!slot) return;
    const Color clear = slot->GetColor().WithAlpha(0.0f);
    if (warningId == 1) slot->SetText(TextManager::outOfFuelText);
    if (warningId == 2) slot->SetText(TextManager::outOfTurboText);
    if (warningId == 3) slot->SetText(TextManager::tooSlowText);
    slot->SetColor(clear);
    slot->Object().SetActive(true);
    auto& tweens = TweenService::Instance();
    auto setAlpha = [slot, clear](float a) { slot->SetColor(clear.WithAlpha(a)); };
    tweens.NewSequence()
        .Append(tweens.FromTo(0.0f, 1.0f, 0.3f, setAlpha))
        .AppendInterval(1.5f)
        .Append(tweens.FromTo(1.0f, 0.0f, 0.3f, setAlpha))
        .SetId(WarningId(warningId))
        .SetLink(slot->AliveToken())
        .OnComplete([slot] { slot->Object().SetActive(false); });
}

bool WarningTexts::IsPulsing(const UIText* text) {
    return text && TweenService::Instance().IsTweening(&text->GetTransform());
}

void WarningTexts::Pulse(UIText* text) {
    if (!text || IsPulsing(text)) return;
    const Color clear = text->GetColor().WithAlpha(0.0f);
    Transform* transform = &text->GetTransform();
    auto& tweens = TweenService::Instance();
    // The fade-in and the endless scale loop share the transform as target. The loop starts as the
    // fade starts, so IsPulsing has no gap between them and one Kill ends both.
    tweens.FromTo(0.0f, 1.0f, 0.3f, [text, clear](float a) { text->SetColor(clear.WithAlpha(a)); })
        .SetTarget(transform)
        .SetLink(text->AliveToken())
        .OnStart([text, transform] {
            text->Object().SetActive(true);
            const Vec3 scale = transform->LocalScale();
            TweenService::Instance()
                .To([transform] { return transform->LocalScale(); },
                    [transform](Vec3 s) { transform->SetLocalScale(s); }, scale * 1.2f, 0.25f)
                .SetLoops(-1, TweenLoop::Yoyo)
                .SetTarget(transform)
                .SetLink(text->AliveToken());
        });
}

void WarningTexts::StopPulse(UIText* text, float fadeSeconds) {
    if (!IsPulsing(text)) return;
    TweenService::Instance().Kill(&text->GetTransform());
    // The kill leaves the scale wherever the loop had it, say 1.13, and the resting scale was not
    // kept, so hints are expected to rest at 1.
    text->GetTransform().SetLocalScale(Vec3{1.0f, 1.0f, 0.0f});
    const Color shown = text->GetColor().WithAlpha(1.0f);
    TweenService::Instance()
        .FromTo(1.0f, 0.0f, fadeSeconds, [text, shown](float a) { text->SetColor(shown.WithAlpha(a)); })
        .SetLink(text->AliveToken())
        .OnComplete([text] { text->Object().SetActive(false); });
}

}  // namespace hh
