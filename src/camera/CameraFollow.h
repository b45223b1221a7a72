#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class Camera;

// Moves the stage camera with the car: the height at once, the sideways position with a critically damped
// smoothing. The left wall behind the car is dragged along as the camera advances; when the car rolls back
// the camera stops following it sideways as soon as the wall comes into view.
class CameraFollow : public Behaviour {
public:
    struct Bounds {
        Vec3 center;
        Vec3 size;
    };

    float smoothSpeed = 0.25f;  // seconds of smoothing
    Camera* gameCamera = nullptr;
    Vec3 cameraOffset{7.0f, 2.5f, -10.0f};  // camera position relative to the car
    GameObject* leftWall = nullptr;
    Vec3 leftWallOffset{-24.0f, 0.0f, 10.0f};  // wall position relative to the camera

    Transform* followed = nullptr;  // the car; handed over by the run controller before Init
    Vec3 velocity{};
    Vec3 oldPosition{};
    Vec3 newPosition{};
    Bounds cameraBounds{};
    float wallCameraMinDist = 0.0f;
    float stageViewSize = 0.0f;  // the camera's size before it was fitted to the screen
    Vec3 desiredPosition{1.0f, 1.0f, 1.0f};
    Vec3 smoothedPosition{1.0f, 1.0f, 1.0f};

    void Awake() override { SetEnabled(false); }
    void Init();
    void LateUpdate() override;
    // The box of the camera's view: centred on it, (aspect x 2 x size, 2 x size, 0).
    static Bounds OrthographicBounds(const Camera& camera);
    // The view grows by this on screens close to 4:3, so that they see as far ahead as wide screens.
    static constexpr float kNarrowScreenSizeFactor = 1.13f;
    static constexpr float kNarrowScreenFromAspect = 1.3f;  // width over height, exclusive at both ends
    static constexpr float kNarrowScreenToAspect = 1.5f;
    static bool IsNarrowScreen(float aspect) {
        return aspect > kNarrowScreenFromAspect && aspect < kNarrowScreenToAspect;
    }
    // Screens taller than that (portrait phones, tall windows) see at least as far across as a 4:3 screen
    // does, the view growing in height: the car and the road ahead stay in sight.
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    // The view's half height (orthographic size) for the stage's own size on a screen of this aspect.
    static float ViewSizeFor(float stageSize, float aspect);
    void OnScreenSizeChanged() override;

private:
    void Follow(Vec3 camera, Vec3 car);
    void Hold(Vec3 camera, Vec3 car);
};

}  // namespace hh
