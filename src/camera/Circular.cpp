/*
 * Adds circularSpeed times Time::DeltaTime() to the object's local rotation on each FixedUpdate.
 */
#include "camera/Circular.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace hh {

void Circular::FixedUpdate() {
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() + circularSpeed * Time::DeltaTime());
}

}  // namespace hh
