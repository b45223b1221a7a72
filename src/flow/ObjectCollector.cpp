#include "flow/ObjectCollector.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace hh {

void ObjectCollector::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = other.Object();
    const int layer = other.PartyObject().Layer();
    if (layer == 11 || layer == 17) object.SetActive(false);
    // Geysers (layer 25) stop their spray and sound here once they exist in the stages.
}

}  // namespace hh
