#include "camera/Circular.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace hh {

void Circular::FixedUpdate() {
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() + circularSpeed * Time::DeltaTime());
}

}  // namespace hh
