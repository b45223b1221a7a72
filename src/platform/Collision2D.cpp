/*
 * Gives the other object's layer, or -1 when there is none.
 */
#include "platform/Collision2D.h"

#include "platform/GameObject.h"

namespace hh {

int Collision2D::OtherLayer() const { return otherObject ? otherObject->Layer() : -1; }

}  // namespace hh
