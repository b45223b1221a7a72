/*
 * Moves the game camera after the followed car and drags a wall along behind it. Init fits the
 * view to the screen, places camera and wall and enables the component; LateUpdate then chooses
 * between Follow and Hold from the car's direction and whether the wall has come into view. The
 * methods share the view bounds, the smoothing velocity and the car's last two recorded positions.
 */
#include "camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/Time.h"

namespace hh {
namespace {
float ScreenAspect() {
    // The height is taken as at least 1, so a window of height 0 does not divide by zero.
    return static_cast<float>(Device::ScreenWidth()) / static_cast<float>(std::max(1, Device::ScreenHeight()));
}
}  // namespace

CameraFollow::Bounds CameraFollow::OrthographicBounds(const Camera& camera) {
    const float size = camera.OrthographicSize();
    const Vec3 position = camera.GetTransform().Position();
    return {position, {ScreenAspect() * 2.0f * size, 2.0f * size, 0.0f}};
}

float CameraFollow::ViewSizeFor(float stageSize, float aspect) {
    if (IsNarrowScreen(aspect)) return stageSize * kNarrowScreenSizeFactor;
    if (aspect > 0.0f && aspect <= kNarrowScreenFromAspect) {
        // Below kNarrowestAspect the size grows so that the width seen stays the same: half that
        // aspect doubles the size. Above it, the max keeps the usual narrow-screen size.
        const float acrossAt43 = 2.0f * stageSize * kNarrowScreenSizeFactor * kNarrowestAspect;
        return std::max(stageSize * kNarrowScreenSizeFactor, acrossAt43 / (2.0f * aspect));
    }
    return stageSize;
}

void CameraFollow::OnScreenSizeChanged() {
    if (!gameCamera || stageViewSize <= 0.0f) return;
    // Computed from the stage's own size, not the current one, so repeated resizes do not pile up
    // the factor.
    gameCamera->SetOrthographicSize(ViewSizeFor(stageViewSize, ScreenAspect()));
    cameraBounds = OrthographicBounds(*gameCamera);
}

void CameraFollow::Init() {
    if (!gameCamera || !followed) return;
    // Read before the next line replaces it; a second Init would take the fitted size for the
    // stage's own.
    stageViewSize = gameCamera->OrthographicSize();
    gameCamera->SetOrthographicSize(ViewSizeFor(stageViewSize, ScreenAspect()));
    const Vec3 car = followed->Position();
    Transform& cam = gameCamera->GetTransform();
    cam.SetPosition(car + cameraOffset);
    newPosition = car;
    cameraBounds = OrthographicBounds(*gameCamera);
    if (leftWall) {
        leftWall->GetTransform().SetPosition(cam.Position() + leftWallOffset);
        wallCameraMinDist = std::fabs(cam.Position().x - leftWall->GetTransform().Position().x);
    }
    SetEnabled(true);
}

void CameraFollow::LateUpdate() {
    if (!gameCamera || !followed) return;
    Transform& cam = gameCamera->GetTransform();
    const Vec3 c = cam.Position();
    const Vec3 p = followed->Position();
    // Without a wall, a position far to the left means it never counts as in view, and the camera
    // always follows.
    const float w = leftWall ? leftWall->GetTransform().Position().x : -1e9f;
    // The left edge of the view: a camera at 50 with a view 40 wide gives 30, so a wall at 31 is
    // in view.
    const float e = c.x - cameraBounds.size.x / 2.0f;

    // Compares the positions stored by earlier frames, so a turn is noticed one frame late;
    // standing still counts as forward.
    if (newPosition.x >= oldPosition.x) {
        // Following now would pull the camera back to the left, so it waits until the car has
        // caught up with its offset.
        if (w > e && p.x < c.x - cameraOffset.x) {
            Hold(c, p);
        } else {
            Follow(c, p);
            // The wall moves only once the camera is farther away than at the start, and stays put
            // while the car reverses.
            if (leftWall && std::fabs(cam.Position().x - w) > wallCameraMinDist)
                leftWall->GetTransform().SetPosition(cam.Position() + leftWallOffset);
        }
    } else {
        if (w <= e) Follow(c, p);
        else Hold(c, p);
    }
    oldPosition = newPosition;
    newPosition = p;
}

void CameraFollow::Follow(Vec3 camera, Vec3 car) {
    desiredPosition = car + cameraOffset;
    const Vec3 s = SmoothDamp::Step(camera, desiredPosition, velocity, smoothSpeed, Time::DeltaTime());
    // Height is copied unsmoothed, so the camera rises and falls exactly with the car.
    smoothedPosition = {s.x, desiredPosition.y, s.z};
    gameCamera->GetTransform().SetPosition(smoothedPosition);
}

void CameraFollow::Hold(Vec3 camera, Vec3 car) {
    // The target is the camera's own x and z, so any speed left from following dies out smoothly
    // instead of stopping dead.
    desiredPosition = {camera.x, car.y + cameraOffset.y, camera.z};
    const Vec3 s = SmoothDamp::Step(camera, desiredPosition, velocity, smoothSpeed, Time::DeltaTime());
    gameCamera->GetTransform().SetPosition(Vec3{s.x, desiredPosition.y, s.z});
}

}  // namespace hh
