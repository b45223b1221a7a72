/*
 * Swings each arrow endlessly between its place and a point offset by distance while the component
 * is enabled, the first arrow towards the negative side and the others towards the positive.
 */
#include "ui/garage/TutorialArrowAnimation.h"

#include "platform/ui/RectTransform.h"
#include "platform/tween/TweenService.h"

namespace hh {

void TutorialArrowAnimation::OnEnable() {
    originalPositions.clear();
    for (size_t i = 0; i < arrows.size(); ++i) {
        RectTransform* arrow = arrows[i];
        if (!arrow) continue;
        originalPositions.push_back(arrow->AnchoredPosition());
        const Vec2 to = arrow->AnchoredPosition() + (i == 0 ? -distance : distance);
        TweenService::Instance()
            .To([arrow] { return arrow->AnchoredPosition(); }, [arrow](Vec2 p) { arrow->SetAnchoredPosition(p); }, to,
                speed)
            .SetLoops(-1, TweenLoop::Yoyo)
            .SetTarget(arrow)
            .SetLink(arrow->AliveToken());
    }
}

void TutorialArrowAnimation::OnDisable() {
    for (RectTransform* arrow : arrows)
        if (arrow) TweenService::Instance().Kill(arrow);
}

}  // namespace hh
