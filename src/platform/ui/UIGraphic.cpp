/*
 * Finds the graphic's RectTransform in Awake or on first use and keeps the pointer.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/scene/GameObject.h"

namespace hh {

void UIGraphic::Awake() { rect_ = Object().GetComponent<RectTransform>(); }

RectTransform* UIGraphic::Rect() const {
    if (!rect_) rect_ = Object().GetComponent<RectTransform>();
    return rect_;
}

}  // namespace hh
