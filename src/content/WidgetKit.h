#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/ui/RichText.h"
#include "platform/math/Vec2.h"

namespace hh {

class GameObject;
class RectTransform;
class Scene;
class UIImage;
class UIText;

// The building blocks the scene builders lay their screens out with, for the 1280 x 720 reference screen.

// Outline of every interface text.
inline const Color kTextOutline = Color::Hex(0x1f1a17);

// An inactive canvas root (rect transform, canvas, scaler); activate it when built. The scaler expands: the
// canvas is never smaller than 1280 x 720 units in either direction, so a layout for the reference screen
// fits tall, square and very wide windows alike, and follows a resize.
GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
// The canvas units a canvas of MakeCanvas spans on a screen of this many pixels.
Vec2 CanvasUnitsOn(Vec2 screenPixels);
// A widget under parent, anchored at `anchor` of the parent, sized and placed in canvas units.
RectTransform& MakeWidget(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                          Vec2 size, Vec2 pivot = {0.5f, 0.5f});
UIImage& AddPicture(RectTransform& rect, const std::string& sprite, bool raycastTarget = true);
// Bold, outlined, vertically centred.
UIText& AddLabel(RectTransform& rect, const std::string& text, float size, TextAlignH align = TextAlignH::Center);
// A plain colour over the whole of parent that takes no touches.
UIImage& AddFullScreenImage(Scene& scene, GameObject& parent, const std::string& name, Color color);
// A picture's size in pixels, which is its size in canvas units on the reference screen.
Vec2 PictureSize(const std::string& sprite);

}  // namespace hh
