/*
 * Builds the shared fades and slides as tweens linked to their widget, handing control back
 * through `done`.
 */
#include "ui/level/ScreenTweens.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace hh {

void ScreenTweens::FadeIn(UIImage* image, Color to, float delay, std::function<void()> done) {
    // Without an image `done` is dropped, unlike in Slide, so a step that must happen cannot rely
    // on it alone.
    if (!image) return;
    TweenService::Instance()
        .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, to, 0.4f)
        .SetDelay(delay)
        .SetLink(image->AliveToken())
        .OnStart([image] { image->Object().SetActive(true); })
        .OnComplete([end = std::move(done)] {
            if (end) end();
        });
}

void ScreenTweens::FadeOut(UIImage* image, Color to, float delay, std::function<void()> done) {
    if (!image) return;
    TweenService::Instance()
        .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, to, 0.4f)
        .SetDelay(delay)
        .SetLink(image->AliveToken())
        .OnComplete([image, end = std::move(done)] {
            // The image is hidden after `done`, so a callback that shows it again is overruled.
            // The caller must have made it active beforehand.
            if (end) end();
            image->Object().SetActive(false);
        });
}

void ScreenTweens::Slide(RectTransform* window, float y, float seconds, float delay, std::function<void()> done) {
    // Callers restore the time scale in `done`, so it has to run even without a window. It then
    // runs before Slide returns.
    if (!window) {
        if (done) done();
        return;
    }
    TweenService::Instance()
        .To([window] { return window->AnchoredPosition(); }, [window](Vec2 p) { window->SetAnchoredPosition(p); },
            Vec2{0.0f, y}, seconds)
        .SetDelay(delay)
        .SetLink(window->AliveToken())
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

}  // namespace hh
