/*
 * Rescales the picture on each LateUpdate to the larger of minimumSize and the view times overlap,
 * separately for width and height, so its proportions can change.
 */
#include "camera/SkyCover.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Screen.h"

namespace hh {

void SkyCover::LateUpdate() {
    if (!viewCamera || pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return;
    const float height = 2.0f * viewCamera->OrthographicSize();
    const Vec2 view{height * Screen::Aspect(), height};
    const float w = std::max(minimumSize.x, view.x * overlap), h = std::max(minimumSize.y, view.y * overlap);
    // Dividing by pictureSize turns world units into a scale: 20 units from a picture 10 wide
    // gives 2.
    GetTransform().SetLocalScale(Vec3{w / pictureSize.x, h / pictureSize.y, 1.0f});
}

}  // namespace hh
