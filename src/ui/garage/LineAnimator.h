#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"
#include "ui/garage/RouteLine.h"

namespace hh {

class RectTransform;

// Draws the map's route: lines through given points, and stretches that grow from one point to the next.
// Every line is a new RouteLine with the template's look under `parent`; their pieces lie in the two
// layers (rims under fills).
class LineAnimator : public Behaviour {
public:
    static constexpr float kStretchSeconds = 0.5f;

    RouteLineLook lineTemplate;
    RectTransform* parent = nullptr;     // holds the lines
    RectTransform* rimLayer = nullptr;   // drawn first
    RectTransform* fillLayer = nullptr;  // drawn over every rim

    // One line with a point at each position.
    RouteLine* SetLine(const std::vector<Vec2>& positions);
    // A two-point line per consecutive pair, each starting as a dot on the pair's first position; the
    // second points then move to their places one pair after the other, 0.5 s each, linearly. The
    // growth starts after delay / positions.size() seconds; onComplete runs once it has all grown.
    void AnimateLineSegment(const std::vector<Vec2>& positions, float delay, std::function<void()> onComplete);
    // Removes every line, and stops a growth under way.
    void ClearLines();

    const std::vector<RouteLine*>& Lines() const { return lines_; }

private:
    std::vector<RouteLine*> lines_;
};

}  // namespace hh
