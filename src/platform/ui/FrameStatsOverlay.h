#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

class FrameStats;
class FrameTimeGraph;
class UIText;

// The frame-time readout over everything (F3): frames per second, the last frame's times, draw calls,
// physics bodies and objects as text, and the graph of the last frames. Builds its widgets on its object
// (a canvas of its own, in screen pixels) when created.
class FrameStatsOverlay : public Behaviour {
public:
    // Creates the overlay on a new object of the scene; it shows the given statistics.
    static FrameStatsOverlay& Create(class Scene& scene, const FrameStats& stats);

    void Update() override;

private:
    const FrameStats* stats_ = nullptr;
    UIText* text_ = nullptr;
    FrameTimeGraph* graph_ = nullptr;
    float sinceText_ = 1.0f;
};

}  // namespace hh
