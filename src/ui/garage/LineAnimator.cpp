/*
 * Builds route lines and makes them grow by moving the second point of two-point lines. Lines are
 * kept in lines_ until ClearLines, which stops the growth before it destroys the lines that the
 * tweens write to.
 */
#include "ui/garage/LineAnimator.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

namespace hh {

RouteLine* LineAnimator::SetLine(const std::vector<Vec2>& positions) {
    if (!parent || !rimLayer || !fillLayer || positions.empty()) return nullptr;
    Scene& scene = OwnerScene();
    GameObject& object = scene.CreateObject("line", &parent->Object());
    auto& line = object.AddComponent<RouteLine>();
    line.Build(scene, *rimLayer, *fillLayer, lineTemplate, positions);
    lines_.push_back(&line);
    return &line;
}

void LineAnimator::AnimateLineSegment(const std::vector<Vec2>& positions, float delay,
                                      std::function<void()> onComplete) {
    TweenService& tweens = TweenService::Instance();
    TweenSequence growth = tweens.NewSequence();
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        // Both points start at the same place, so the stretch has no length until its own turn in
        // the sequence moves point 1.
        RouteLine* line = SetLine({positions[i], positions[i]});
        if (!line) break;
        growth.Append(tweens
                          .To([line] { return line->Points()[1]; }, [line](Vec2 p) { line->SetPoint(1, p); },
                              positions[i + 1], kStretchSeconds)
                          .SetEase(Ease::Linear));
    }
    // With 4 positions and a delay of 2 s the growth starts after 0.5 s, and its 3 stretches take
    // 1.5 s.
    growth.SetDelay(positions.empty() ? delay : delay / float(positions.size()))
        .SetTarget(this)
        .SetLink(AliveToken())
        .OnComplete([end = std::move(onComplete)] {
            if (end) end();
        });
}

void LineAnimator::ClearLines() {
    TweenService::Instance().Kill(this);
    for (RouteLine* line : lines_) {
        line->DestroyPieces();
        if (!line->IsDestroyed()) OwnerScene().Destroy(line->Object());
    }
    lines_.clear();
}

}  // namespace hh
