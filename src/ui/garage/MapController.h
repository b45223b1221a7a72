#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class CarUIObject;
class CheckpointUIObject;
class GameObject;
class LineAnimator;
class MenuController;
class RectTransform;
class ScrollRect;
class UIButton;
class UIText;

// The stage map of the garage: the route through the six stages with one checkpoint per section, the line
// along the part already driven, the marker at the current section with its label, and the six cars
// beside their stages. Each opening builds the map for the progress: after a finished section the line
// grows to the new checkpoint and the marker follows (and a new stage's car is unlocked); after the last
// section the route runs out to its end and the game-finished window comes up.
//
// Route points: the section with index s = 3 (stage - 1) + (section - 1) stands at point s up to s = 8
// and at s + 2 after that; points 9 and 10 are two bends between stages 3 and 4, point 20 the end.
class MapController : public Behaviour {
public:
    static constexpr int kRoutePoints = 21;
    static constexpr int kEndOfRoute = 20;
    static constexpr int kLastSectionBeforeBends = 8;
    static constexpr float kMarkerStepSeconds = 0.5f;  // per point the marker passes
    static constexpr float kLineDelay = 2.0f;          // shared out over the points of a growing line
    static constexpr float kMarkerDelay = 0.5f;        // likewise for the marker's trip
    static constexpr float kKeepInViewMargin = 60.0f;  // canvas units between a shown point and the edge

    static MapController* I();
    static int SectionIndex(int stage, int section) { return 3 * (stage - 1) + (section - 1); }
    static int RouteIndex(int sectionIndex) {
        return sectionIndex <= kLastSectionBeforeBends ? sectionIndex : sectionIndex + 2;
    }

    GameObject* map = nullptr;  // the whole view, shown and hidden by the garage
    std::array<CarUIObject*, 6> mapCarUIObjects{};
    std::array<CheckpointUIObject*, kRoutePoints> checkpointUIObjects{};
    RectTransform* actualCheckpointMarker = nullptr;  // moved in the route's canvas units
    UIButton* mapGarageBtn = nullptr;                 // back to the garage; unusable while the map animates
    UIText* mapActualPositionText = nullptr;
    ScrollRect* scrollRect = nullptr;
    LineAnimator* lineAnimator = nullptr;
    MenuController* menuController = nullptr;
    GameObject* endGameHint = nullptr;        // "tap a checkpoint to drive it again", once the game is finished
    std::array<UIText*, 6> stageSignTexts{};  // "STAGE 1" ... beside each stage, in the current language

    void Awake() override;
    void OnDestroy() override;

    // Hides the map, or builds it for the current progress and shows it.
    void SetMap(bool turnOnMap);
    bool IsShown() const;
    void SetPostionMarker(int levelIdx);
    // "4-2"
    void SetPositionMarkerText(int level, int section);
    void SetGarageButtonInteractableState(bool state);
    // The marker visits the positions in order, 0.5 s each, after delay / positions.size() seconds.
    void AnimatePositionMarker(const std::vector<Vec2>& positions, float delay, std::function<void()> onComplete);

    Vec2 PointPosition(int routePoint) const;

private:
    void LevelUp(int stage, int section);
    void GameFinishedFirstTime(int stage, int section);
    void AfterGameFinished(int routePoint);
    void AfterMapOpen(int routePoint);
    // The first `count` map cars show their state.
    void SetUpCars(int count);
    // Points 0 to last take their colour, with one line through them.
    void ColourAndDraw(int last);
    // The label of the section before this one: "1-2" for 1-3, "3-3" for 4-1.
    void SetPreviousSectionText(int stage, int section);
    void SetMarkerLabel(const std::string& text);
    std::vector<Vec2> Positions(const std::vector<int>& routePoints) const;
    // Scrolls as little as needed to bring the point into view (narrow screens show less of the route).
    void KeepInView(int routePoint);
};

}  // namespace hh
