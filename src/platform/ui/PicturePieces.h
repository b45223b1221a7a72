#pragma once
#include "platform/render/Sprite.h"

namespace hh {

class RectTransform;
class Scene;
class UIImage;

// A large picture filling rect, drawn as a grid of pieces of it no larger than maxPiece pixels (children of
// rect), since the software renderer smears big textured triangles. Returns the first piece.
UIImage& AddPicturePieces(Scene& scene, RectTransform& rect, const SpritePtr& picture, bool hits, int maxPiece);

}  // namespace hh
