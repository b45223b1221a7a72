#pragma once
#include <functional>
#include <vector>

#include "core/RunRecording.h"
#include "platform/scene/Behaviour.h"

namespace hh {

class CarRun;
class Transform;

// The ghost of a section's best run: a pale car with no body in the physics world that goes where the
// recorded car went at the same time of the run timer, and its marker on the distance bar. Before the
// first gas press it waits at the run's first pose; after the run's end it stays at its last.
class GhostCar : public Behaviour {
public:
    // Set by the builder before the object wakes.
    RunRecording run;
    Transform* body = nullptr;
    std::vector<Transform*> wheels;                 // rear to front, as recorded
    const CarRun* level = nullptr;                  // the run whose timer the ghost keeps to
    std::function<void(float worldX)> placeMarker;  // shows the ghost on the distance bar

    // The recorded car at a time of the run timer (seconds): between two samples, the poses in between.
    static CarSample PoseAt(const RunRecording& run, float seconds);

    void LateUpdate() override;
};

}  // namespace hh
