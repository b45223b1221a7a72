#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class Camera;
class SpriteRenderer;
class Transform;

// The endless backdrop: tiles of equal width side by side that move with the camera at a fraction of its
// sideways movement, the outermost tile jumping over to the other side when the camera comes near the end.
class Parallax : public Behaviour {
public:
    std::vector<Transform*> layers;           // the tiles, children of the backdrop, left to right at start
    Transform* cameraTransform = nullptr;     // whose x decides when tiles move
    const Camera* stageCamera = nullptr;      // the camera the backdrop hangs behind and fits to
    Vec3 parallaxOffset{0.0f, -1.5f, 10.0f};  // backdrop position relative to the camera
    Vec3 parallaxSpeed{0.8f, 0.0f, 0.0f};     // only x: 1 keeps it still on screen, 0 still in the world
    float parallaxCameraOffset = 12.0f;       // how near the camera may come to the outer tile
    bool isFirstDiff = false;                 // tile 1 shows its own picture until it is first recycled
    int leftIndex = 0;
    int rightIndex = 0;
    float backgroundSize = 0.0f;  // width of one tile, world units
    // Further bands of the same backdrop, set up together with this one.
    std::vector<Parallax*> linkedLayers;

    void Awake() override { SetEnabled(false); }
    void Init();
    void LateUpdate() override;
    void OnScreenSizeChanged() override { FitToView(); }
    void ScrollLeft();
    void ScrollRight();

private:
    SpriteRenderer* Picture(int index) const;
    const Transform* StageCamera() const;
    // The narrow-screen height rule, and tiles recycled early enough on very wide views that the view's
    // edge never passes the outer tile.
    void FitToView();
    float baseOffsetY_ = 0.0f;
    float baseCameraOffset_ = 0.0f;
};

}  // namespace hh
