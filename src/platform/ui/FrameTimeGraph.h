#pragma once
#include "platform/ui/UIGraphic.h"

namespace hh {

class FrameStats;

// The last frames' lengths as bars in the widget's rect, newest on the right, with lines at the times of
// 60 and 30 frames a second; a bar over the rect's top is cut there.
class FrameTimeGraph : public UIGraphic {
public:
    FrameTimeGraph() : UIGraphic(false) {}

    const FrameStats* stats = nullptr;
    float topMs = 50.0f;  // the frame time at the rect's top

    void BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& toScreen,
                   float pixelsPerUnit) override;
};

}  // namespace hh
