/*
 * Builds a stock of inactive copies and lends out the first one not active in the hierarchy.
 */
#include "world/hazards/ObjectPooler.h"

#include "platform/scene/GameObject.h"

namespace hh {

void ObjectPooler::Awake() {
    for (int i = 0; i < pooledAmount; ++i) MakeCopy();
}

GameObject& ObjectPooler::MakeCopy() {
    GameObject& copy = pooledObject.Instantiate(OwnerScene(), {}, 0.0f, &Object(), false);
    pooledObjects.push_back(&copy);
    return copy;
}

// Nothing marks the result as taken: until the caller activates it, the next call returns the same
// object.
GameObject* ObjectPooler::GetObject() {
    for (GameObject* object : pooledObjects)
        if (!object->ActiveInHierarchy()) return object;
    if (canGrow && pooledObject) return &MakeCopy();
    return nullptr;
}

}  // namespace hh
