/*
 * Looks up the other object's layer at call time, or -1 without one.
 */
#include "platform/physics/Collision2D.h"

#include "platform/scene/GameObject.h"

namespace hh {

int Collision2D::OtherLayer() const { return otherObject ? otherObject->Layer() : -1; }

}  // namespace hh
