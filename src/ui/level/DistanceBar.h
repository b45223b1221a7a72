#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"

namespace hh {

class CarRun;
class RectTransform;
class UIImage;

// The distance bar top centre: the stage's sections as tents along it, the run's part of it filling as
// the car drives, the section's best distance and the best run's ghost as markers. The tutorial's bar is
// its one section from end to end.
class DistanceBar : public Behaviour {
public:
    // Widgets, set by the interface builder.
    UIImage* distanceBar = nullptr;
    RectTransform* distanceBarActualDistanceMarker = nullptr;
    RectTransform* ghostDistanceMarker = nullptr;  // the best run's ghost; shown once it is placed
    RectTransform* bestDistanceMarker = nullptr;
    std::vector<RectTransform*> distanceBarTents;

    // Worked out by SetDistanceBar or SetTurorialDistanceBar.
    float distanceBarLength = 0.0f;          // the bar's width, canvas units
    float sectionLength = 0.0f;              // world units
    float startFillAmount = 0.0f;            // the bar's fill where the section starts
    float sectionLevelBarLengthRate = 0.0f;  // the section's share of the bar

    // The current section of the current stage (GameData), the best distance marked.
    void SetDistanceBar(const CarRun* run);
    // The tutorial's section alone, between its start and finish.
    void SetTurorialDistanceBar(const CarRun* run);
    // Fills the bar up to where a car `driven` world units past the section's start is.
    void ShowDriven(float driven);
    // Shows the ghost's marker where a car `driven` world units past the section's start would be.
    void PlaceGhostMarker(float driven);

private:
    float FillFor(float driven) const;
};

}  // namespace hh
