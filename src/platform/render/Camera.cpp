/*
 * Converts between world units and screen pixels for an orthographic view, and keeps the list of
 * enabled cameras. OnEnable and OnDisable maintain that list, and Main searches it. Position and
 * roll are read from the transform and the screen size from Screen on each call, so results follow
 * changes at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/os/Screen.h"

namespace hh {

namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    // Searched from the back, because the newest enabled camera is last.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->isMain_) return *it;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() { return EnabledCameras(); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // Removing first prevents a duplicate entry and moves a camera enabled again to the end.
    std::erase(cameras, this);
    cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Vec2 Camera::Position() const { return GetTransform().Position().XY(); }
float Camera::Roll() const { return GetTransform().Rotation(); }
float Camera::Aspect() const { return Screen::Aspect(); }
Vec2 Camera::ViewSize() const { return {2.0f * orthographicSize_ * Aspect(), 2.0f * orthographicSize_}; }
// A screen 1080 pixels high at size 5 shows 10 units, so 108 pixels per unit.
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) / (2.0f * orthographicSize_); }

WorldRect Camera::ViewBounds() const {
    const Vec2 half = ViewSize() * 0.5f;
    const Vec2 centre = Position();
    // All four corners are turned before boxing: a 16 x 10 view rolled by 90 degrees needs a 10 x
    // 16 box.
    WorldRect box = WorldRect::Around(centre + Rotate({-half.x, -half.y}, Roll()));
    for (Vec2 corner : {Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}})
        box.Encapsulate(centre + Rotate(corner, Roll()));
    return box;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    // Undoes the roll, then flips y: at 1080 pixels high and size 5, a point one unit above the
    // centre lands at y = 540 - 108 = 432.
    const Vec2 view = Rotate(world - Position(), -Roll());
    const float ppu = PixelsPerUnit();
    return {Screen::Width() * 0.5f + view.x * ppu, Screen::Height() * 0.5f - view.y * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
    const float ppu = PixelsPerUnit();
    const Vec2 view{(pixel.x - Screen::Width() * 0.5f) / ppu, (Screen::Height() * 0.5f - pixel.y) / ppu};
    return Position() + Rotate(view, Roll());
}

}  // namespace hh
