/*
 * Maps distance driven in a section onto a stretch of the bar. One of the two setup methods must
 * run first: it stores the bar's width, the section's length, the fill at its start and its share
 * of the bar. ShowDriven and PlaceGhostMarker then both go through FillFor, so the car's marker
 * and the ghost's agree for the same distance.
 */
#include "ui/level/DistanceBar.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "platform/math/Mathf.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "vehicle/CarRun.h"

namespace hh {

void DistanceBar::SetDistanceBar(const CarRun* run) {
    if (!distanceBar) return;
    const int s = GameData::ActualLevelId(), c = GameData::ActualSectionId();
    // Stage and section ids count from 1, while the distance lookups take indexes from 0.
    const float stageLength = GameData::GetStageDistance(s - 1);
    const float w = distanceBar->Rect() ? distanceBar->Rect()->Size().x : 0.0f;
    distanceBarLength = w;
    distanceBar->SetFillAmount(0.0f);
    if (distanceBarActualDistanceMarker) distanceBarActualDistanceMarker->SetAnchoredPosition({0.0f, 0.0f});
    std::vector<float> x;
    for (size_t k = 0; k < distanceBarTents.size(); ++k) {
        const float d = GameData::GetSectionDistance(s - 1, static_cast<int>(k));
        const float previous = k == 0 ? 0.0f : distanceBarTents[k - 1]->AnchoredPosition().x;
        // Each tent stands at the end of its section, added to the tent before. For a bar 400 wide
        // and a stage of 1000 with sections of 200, 300 and 500, the tents land at 80, 200 and
        // 400.
        const float tentX = (k == 0 ? 0.0f : previous) + (stageLength > 0.0f ? w / stageLength * d : 0.0f);
        distanceBarTents[k]->SetAnchoredPosition({tentX, 0.0f});
        x.push_back(tentX);
    }
    sectionLength = GameData::GetSectionDistance(s - 1, c - 1);
    // The section's width on the bar. In the example above, section 2 gets 200 - 80 = 120, a start
    // fill of 80 / 400 = 0.2 and a share of 120 / 400 = 0.3.
    float e = 0.0f;
    if (c == 1 && !x.empty()) {
        e = x[0];
        startFillAmount = 0.0f;
    } else if (c == 2 && x.size() > 1) {
        e = x[1] - x[0];
        startFillAmount = w > 0.0f ? x[0] / w : 0.0f;
    } else if (c == 3 && x.size() > 2) {
        e = x[2] - x[1];
        startFillAmount = w > 0.0f ? x[1] / w : 0.0f;
    }
    distanceBar->SetFillAmount(startFillAmount);
    sectionLevelBarLengthRate = w > 0.0f ? e / w : 0.0f;
    const float markerX = distanceBar->FillAmount() * w;
    if (distanceBarActualDistanceMarker) distanceBarActualDistanceMarker->SetAnchoredPosition({markerX, 0.0f});
    // Scales the best distance to the section's stretch and adds its start: a best of 150 in that
    // section 2 gives 120 / 300 * 150 + 80 = 140.
    if (bestDistanceMarker && sectionLength > 0.0f)
        bestDistanceMarker->SetAnchoredPosition({e / sectionLength * GameData::GetBestDistance(s, c) + markerX, 0.0f});
    if (run && run->SectionStart() && run->SectionEnd())
        Log::Info("section length: " +
                  std::to_string(run->SectionEnd()->Position().x - run->SectionStart()->Position().x));
}

void DistanceBar::SetTurorialDistanceBar(const CarRun* run) {
    if (!distanceBar) return;
    const float w = distanceBar->Rect() ? distanceBar->Rect()->Size().x : 0.0f;
    distanceBarLength = w;
    if (distanceBarActualDistanceMarker) distanceBarActualDistanceMarker->SetAnchoredPosition({0.0f, 0.0f});
    // The length is measured between the start and end objects in the world. If either is missing
    // it is 0, which makes ShowDriven and PlaceGhostMarker return early.
    sectionLength = run && run->SectionStart() && run->SectionEnd()
                        ? run->SectionEnd()->Position().x - run->SectionStart()->Position().x
                        : 0.0f;
    startFillAmount = 0.0f;
    distanceBar->SetFillAmount(0.0f);
    sectionLevelBarLengthRate = 1.0f;
    if (bestDistanceMarker) bestDistanceMarker->Object().SetActive(false);
    for (size_t k = 0; k < distanceBarTents.size(); ++k) {
        // Only the first and last tents stay visible, as the two ends of the bar.
        const bool end = k == 0 || k + 1 == distanceBarTents.size();
        distanceBarTents[k]->Object().SetActive(end);
    }
    if (!distanceBarTents.empty()) {
        distanceBarTents.front()->SetAnchoredPosition({0.0f, 0.0f});
        distanceBarTents.back()->SetAnchoredPosition({w, 0.0f});
    }
}

// Needs a positive sectionLength, which both callers check, because it divides by it. Driving 150
// of 300 with start 0.2 and share 0.3 gives 0.35; a car behind the start stays at 0.2, one past
// the end at 0.5.
float DistanceBar::FillFor(float driven) const {
    const float along = std::clamp(driven, 0.0f, sectionLength);
    return Mathf::Clamp01(startFillAmount + along / sectionLength * sectionLevelBarLengthRate);
}

void DistanceBar::ShowDriven(float driven) {
    if (!distanceBar || sectionLength <= 0.0f) return;
    distanceBar->SetFillAmount(FillFor(driven));
    if (distanceBarActualDistanceMarker)
        distanceBarActualDistanceMarker->SetAnchoredPosition({distanceBar->FillAmount() * distanceBarLength, 0.0f});
}

// Leaves the bar's fill alone and moves the marker before showing it, so it never appears at an
// old place.
void DistanceBar::PlaceGhostMarker(float driven) {
    if (!ghostDistanceMarker || !distanceBar || sectionLength <= 0.0f) return;
    ghostDistanceMarker->SetAnchoredPosition({FillFor(driven) * distanceBarLength, 0.0f});
    ghostDistanceMarker->Object().SetActive(true);
}

}  // namespace hh
