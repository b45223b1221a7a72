#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/math/Vec2.h"
#include "platform/math/WorldRect.h"

namespace hh {

// An orthographic camera looking down the z axis. Its object's position is the centre of the view and its
// rotation rolls the view about the view axis. The view is 2 x orthographic size high and as wide as the
// screen's aspect ratio makes it (no letterboxing).
class Camera : public Component {
public:
    // The camera the game thinks of as "the" camera: the most recently enabled main camera, or null.
    static Camera* Main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled();

    float OrthographicSize() const { return orthographicSize_; }  // half the view height, world units
    void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Cameras of a scene draw from low to high depth.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    bool IsMain() const { return isMain_; }
    void SetMain(bool main) { isMain_ = main; }

    Vec2 Position() const;
    float Roll() const;     // degrees, counter-clockwise
    float Aspect() const;   // screen width / height
    Vec2 ViewSize() const;  // width, height of the view in world units, before the roll
    // The axis-aligned box around the (possibly rolled) view.
    WorldRect ViewBounds() const;
    float PixelsPerUnit() const;

    // Pixels of the screen: origin top left, y down.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 pixel) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Hex(0x2b2530);
    int depth_ = 0;
    bool isMain_ = true;
};

}  // namespace hh
