/*
 * Replays a recorded run against the run timer. Each late update turns the time into a fractional
 * sample index, blends the two samples around it and moves body, wheels and marker there. PoseAt
 * keeps no state, so times may be asked for in any order.
 */
#include "vehicle/GhostCar.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "vehicle/CarRun.h"

namespace hh {
namespace {

CarPose Between(const CarPose& a, const CarPose& b, float share) {
    return {a.position + (b.position - a.position) * share, a.angle + (b.angle - a.angle) * share};
}

}  // namespace

CarSample GhostCar::PoseAt(const RunRecording& run, float seconds) {
    if (run.samples.empty()) return {};
    const float step = run.physicsStep > 0.0f ? run.physicsStep : 1.0f / 60.0f;
    const float at = std::max(0.0f, seconds / step);
    const auto last = run.samples.size() - 1;
    const auto i = std::min(static_cast<std::size_t>(at), last);
    // The last sample has no successor to blend with, so later times hold it.
    if (i == last) return run.samples[last];
    // With a step of 0.02 s, 0.05 s gives 2.5: sample 2, half way to sample 3.
    const float share = at - static_cast<float>(i);
    const CarSample& a = run.samples[i];
    const CarSample& b = run.samples[i + 1];
    CarSample pose;
    pose.body = Between(a.body, b.body, share);
    for (std::size_t w = 0; w < a.wheels.size() && w < b.wheels.size(); ++w)
        pose.wheels.push_back(Between(a.wheels[w], b.wheels[w], share));
    // Controls are not blended; the earlier sample's hold until the next one.
    pose.controls = a.controls;
    return pose;
}

void GhostCar::LateUpdate() {
    const float t = level ? level->RunTime() : 0.0f;
    const CarSample pose = PoseAt(run, t);
    if (body) {
        body->SetPosition(pose.body.position);
        body->SetRotation(pose.body.angle);
    }
    for (std::size_t w = 0; w < wheels.size() && w < pose.wheels.size(); ++w) {
        wheels[w]->SetPosition(pose.wheels[w].position);
        wheels[w]->SetRotation(pose.wheels[w].angle);
    }
    if (placeMarker) placeMarker(pose.body.position.x);
}

}  // namespace hh
