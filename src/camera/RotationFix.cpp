/*
 * Writes the world rotation taken in Awake back on each LateUpdate.
 */
#include "camera/RotationFix.h"

#include "platform/scene/GameObject.h"

namespace hh {

void RotationFix::Awake() { rotation = GetTransform().Rotation(); }
void RotationFix::LateUpdate() { GetTransform().SetRotation(rotation); }

}  // namespace hh
