/*
 * Builds the map for the saved progress and plays the move to a newly reached point. SetMap clears
 * what an earlier opening left running, then takes one of four branches: level-up, first finish, a
 * later visit to a finished game, or a plain opening. The two animated branches draw the route as
 * it stood one step earlier with the garage button off, then chain the line's growth, the marker's
 * trip and a closing step through completion callbacks; the closing step turns the button on
 * again. ProgressNews brings the news, and each animated branch clears its own flag.
 */
#include "ui/garage/MapController.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/ProgressNews.h"
#include "platform/ui/CoverScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/scene/SingleInstance.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/CarUIObject.h"
#include "ui/garage/CheckpointUIObject.h"
#include "ui/garage/LineAnimator.h"
#include "ui/garage/MenuController.h"

namespace hh {

MapController* MapController::I() { return SingleInstance<MapController>::Get(); }

void MapController::Awake() { SingleInstance<MapController>::Claim(this); }

void MapController::OnDestroy() { SingleInstance<MapController>::Release(this); }

bool MapController::IsShown() const { return map && map->ActiveInHierarchy(); }

void MapController::SetMap(bool turnOnMap) {
    if (!turnOnMap) {
        if (map) map->SetActive(false);
        return;
    }
    if (lineAnimator) lineAnimator->ClearLines();
    // ClearLines stops a growing line, but a trip has the marker as its target and needs a kill of
    // its own. Left running, it would go on moving the marker away from where this opening puts
    // it.
    if (actualCheckpointMarker) TweenService::Instance().Kill(actualCheckpointMarker);
    const int stage = GameData::ActualLevelId(), section = GameData::ActualSectionId();
    const int s = SectionIndex(stage, section);
    const int r = RouteIndex(s);
    // The map is shown larger on screens taller than it: the size it has now decides the scroll.
    if (RectTransform* content = scrollRect ? scrollRect->Content() : nullptr)
        if (CoverScaler* cover = content->Object().GetComponent<CoverScaler>()) cover->Fit();
    // Sections from 4-1 on start from the right-hand end of the scroll; KeepInView then corrects
    // that no more than it must.
    if (s > kLastSectionBeforeBends && scrollRect) scrollRect->SetNormalizedPosition({1.0f, 0.0f});

    // A level-up needs a section before the current one to come from.
    if (ProgressNews::isLevelUp && s > 0) {
        Log::Info("LEVEL UP");
        LevelUp(stage, section);
        KeepInView(r);
    } else if (GameData::IsGameFinished() && ProgressNews::firstTimeFinish) {
        Log::Info("GAME FINISHED FIRST TIME");
        GameFinishedFirstTime(stage, section);
        // The trip ends at the end of the route, so that point is brought into view and not the
        // section's own.
        KeepInView(kEndOfRoute);
    } else if (GameData::IsGameFinished()) {
        Log::Info("AFTER GAME FINISHED");
        AfterGameFinished(r);
        KeepInView(r);
    } else {
        Log::Info("AFTER MAP OPEN");
        AfterMapOpen(r);
        KeepInView(r);
    }
    if (endGameHint) endGameHint->SetActive(GameData::IsGameFinished());
    for (size_t i = 0; i < stageSignTexts.size(); ++i)
        if (stageSignTexts[i]) stageSignTexts[i]->SetText(TextManager::stageText + " " + std::to_string(i + 1));
    if (map) map->SetActive(true);
}

void MapController::LevelUp(int stage, int section) {
    const int s = SectionIndex(stage, section), r = RouteIndex(s);
    // A stage just reached: its car keeps the locked look until the marker gets there.
    SetUpCars(section == 1 ? stage - 1 : int(mapCarUIObjects.size()));
    // From 3-3 to 4-1 the route passes the two bends: s is 9 and the line runs through points 8,
    // 9, 10 and 11. Another step is a single stretch, such as 4 to 5 on reaching 2-3.
    const bool overTheBends = s == kLastSectionBeforeBends + 1;
    const std::vector<int> segment = overTheBends ? std::vector<int>{8, 9, 10, 11} : std::vector<int>{r - 1, r};
    // The trip leaves out the segment's first point, where the marker already stands.
    const std::vector<int> trip = overTheBends ? std::vector<int>{9, 10, 11} : std::vector<int>{r};
    SetPostionMarker(segment.front());
    SetPreviousSectionText(stage, section);
    // Draws the line only as far as the old section; the new stretch is left to the animation.
    ColourAndDraw(segment.front());
    SetGarageButtonInteractableState(false);
    // Cleared as soon as the old state is drawn, so the next opening of the map does not play the
    // step again.
    ProgressNews::isLevelUp = false;
    if (!lineAnimator) return;
    // An ordinary step has 2 points, so the line waits 2 / 2 = 1 s and grows for 0.5 s, then the
    // marker waits 0.5 s and moves for 0.5 s. Over the bends the line waits 2 / 4 = 0.5 s and
    // grows for 1.5 s.
    lineAnimator->AnimateLineSegment(Positions(segment), kLineDelay, [this, r, trip, stage, section] {
        if (CheckpointUIObject* point = checkpointUIObjects[size_t(r)]) point->AnimateCheckPoint();
        AnimatePositionMarker(Positions(trip), kMarkerDelay, [this, stage, section] {
            const int car = GameData::ActualCarIndex();
            if (stage > 1 && section == 1 && car >= 0 && car < int(mapCarUIObjects.size()) &&
                mapCarUIObjects[size_t(car)])
                mapCarUIObjects[size_t(car)]->UnlockAnimation();
            SetPositionMarkerText(stage, section);
            SetGarageButtonInteractableState(true);
        });
    });
}

void MapController::GameFinishedFirstTime(int stage, int section) {
    SetUpCars(int(mapCarUIObjects.size()));
    // Point 19 is the pin of 6-3 (index 17, plus the two bends). The line first stops there, and
    // the stretch to point 20 is the animated part.
    ColourAndDraw(kEndOfRoute - 1);
    SetPreviousSectionText(stage, section);
    SetPostionMarker(kEndOfRoute - 1);
    SetGarageButtonInteractableState(false);
    ProgressNews::firstTimeFinish = false;
    if (!lineAnimator) return;
    lineAnimator->AnimateLineSegment(Positions({kEndOfRoute - 1, kEndOfRoute}), kLineDelay, [this] {
        AnimatePositionMarker(Positions({kEndOfRoute}), kMarkerDelay, [this] {
            SetMarkerLabel(TextManager::endText);
            if (menuController) menuController->GameFinishedWindowIn();
            SetGarageButtonInteractableState(true);
        });
    });
}

// The whole route is coloured and drawn, while the marker stands at the section chosen for the
// next run, which may lie well before the end.
void MapController::AfterGameFinished(int routePoint) {
    SetUpCars(int(mapCarUIObjects.size()));
    ColourAndDraw(kEndOfRoute);
    SetPositionMarkerText(GameData::ActualLevelId(), GameData::ActualSectionId());
    SetPostionMarker(routePoint);
    SetGarageButtonInteractableState(true);
}

void MapController::AfterMapOpen(int routePoint) {
    ColourAndDraw(routePoint);
    SetUpCars(int(mapCarUIObjects.size()));
    SetPositionMarkerText(GameData::ActualLevelId(), GameData::ActualSectionId());
    SetPostionMarker(routePoint);
    SetGarageButtonInteractableState(true);
}

// A count beyond the array is cut off, and empty slots are skipped. On reaching 4-1, LevelUp
// passes 3: cars 0 to 2 are set, and car 3 is left for UnlockAnimation.
void MapController::SetUpCars(int count) {
    for (int i = 0; i < count && i < int(mapCarUIObjects.size()); ++i)
        if (CarUIObject* car = mapCarUIObjects[size_t(i)]) car->SetCarUIObject();
}

void MapController::ColourAndDraw(int last) {
    std::vector<int> points;
    for (int i = 0; i <= last && i < kRoutePoints; ++i) {
        if (CheckpointUIObject* point = checkpointUIObjects[size_t(i)]) point->SetCheckpoint();
        points.push_back(i);
    }
    if (lineAnimator) lineAnimator->SetLine(Positions(points));
}

// 1-1 has no section before it; for level-ups SetMap keeps that case out by asking for s > 0.
void MapController::SetPreviousSectionText(int stage, int section) {
    if (section > 1) SetPositionMarkerText(stage, section - 1);
    else SetPositionMarkerText(stage - 1, GameData::kSectionsPerStage);
}

// An index off the route leaves the marker where it is.
void MapController::SetPostionMarker(int levelIdx) {
    if (actualCheckpointMarker && levelIdx >= 0 && levelIdx < kRoutePoints)
        actualCheckpointMarker->SetAnchoredPosition(PointPosition(levelIdx));
}

void MapController::SetPositionMarkerText(int level, int section) {
    SetMarkerLabel(std::to_string(level) + "-" + std::to_string(section));
}

void MapController::SetMarkerLabel(const std::string& text) {
    if (mapActualPositionText) mapActualPositionText->SetText(text);
    Log::Info("map marker: " + text);
}

void MapController::SetGarageButtonInteractableState(bool state) {
    if (mapGarageBtn) mapGarageBtn->SetInteractable(state);
}

void MapController::AnimatePositionMarker(const std::vector<Vec2>& positions, float delay,
                                          std::function<void()> onComplete) {
    RectTransform* marker = actualCheckpointMarker;
    // With nothing to move, onComplete still runs, at once: LevelUp and GameFinishedFirstTime rely
    // on it to make the garage button usable again.
    if (!marker || positions.empty()) {
        if (onComplete) onComplete();
        return;
    }
    TweenService& tweens = TweenService::Instance();
    TweenSequence trip = tweens.NewSequence();
    for (Vec2 to : positions)
        trip.Append(tweens
                        .To([marker] { return marker->AnchoredPosition(); },
                            [marker](Vec2 p) { marker->SetAnchoredPosition(p); }, to, kMarkerStepSeconds)
                        .SetEase(Ease::Linear));
    // The marker is the target by which SetMap finds and kills a trip still under way.
    trip.SetDelay(delay / float(positions.size()))
        .SetTarget(marker)
        .SetLink(marker->AliveToken())
        .OnComplete([end = std::move(onComplete)] {
            if (end) end();
        });
}

// A point off the route or without an object gives a default Vec2, so Positions returns one entry
// per index and the delays shared out over them keep their length.
Vec2 MapController::PointPosition(int routePoint) const {
    if (routePoint < 0 || routePoint >= kRoutePoints || !checkpointUIObjects[size_t(routePoint)]) return {};
    const RectTransform* rect = checkpointUIObjects[size_t(routePoint)]->Object().GetComponent<RectTransform>();
    return rect ? rect->AnchoredPosition() : Vec2{};
}

std::vector<Vec2> MapController::Positions(const std::vector<int>& routePoints) const {
    std::vector<Vec2> out;
    out.reserve(routePoints.size());
    for (int point : routePoints) out.push_back(PointPosition(point));
    return out;
}

void MapController::KeepInView(int routePoint) {
    RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    RectTransform* view = scrollRect ? scrollRect->Viewport() : nullptr;
    if (!content || !view) return;
    const UIRect all = content->CanvasRect();
    const float hidden = all.width - view->CanvasRect().width;
    // hidden is the width of map that does not fit into the view. At zero or less there is nothing
    // to scroll, and the divisions below need it positive.
    if (hidden <= 0.0f || routePoint < 0 || routePoint >= kRoutePoints || !checkpointUIObjects[size_t(routePoint)])
        return;
    const RectTransform* point = checkpointUIObjects[size_t(routePoint)]->Object().GetComponent<RectTransform>();
    if (!point) return;
    // In the canvas's units from the map's left edge, as the map may be shown larger than it is drawn.
    const float x = point->CanvasRect().Center().x - all.x, width = view->CanvasRect().width;
    // Scroll positions at which the point stands at least the margin inside the view.
    const float lowest = (x + kKeepInViewMargin - width) / hidden, highest = (x - kKeepInViewMargin) / hidden;
    // With a map 3000 wide and a view of 1000, hidden is 2000, and a point at x = 1500 allows
    // scroll positions from 0.28 to 0.72. A view narrower than two margins (120) leaves no such
    // range, and the scroll stays as it is.
    if (lowest > highest) return;
    const float now = scrollRect->HorizontalNormalizedPosition();
    // The inner clamp goes to the nearer end of the range, or nowhere if the scroll is already
    // inside it. The outer one keeps the scroll on the map: in the example above, a point at x = 0
    // has a highest of -0.03, which becomes 0.
    const float wanted = std::clamp(std::clamp(now, lowest, highest), 0.0f, 1.0f);
    if (wanted != now) scrollRect->SetHorizontalNormalizedPosition(wanted);
}

}  // namespace hh
