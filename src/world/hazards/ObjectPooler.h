#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"

namespace hh {

// A pool of copies of one template, made once when it wakes, as inactive children of its object. An object
// is free while it is not active in the hierarchy: deactivating it is how it comes back.
class ObjectPooler : public Behaviour {
public:
    Prefab pooledObject;
    int pooledAmount = 20;
    bool canGrow = false;                    // may make more copies on demand
    std::vector<GameObject*> pooledObjects;  // in creation order

    void Awake() override;
    // The first free object (still inactive: the caller places it, then activates it), or null.
    GameObject* GetObject();

private:
    GameObject& MakeCopy();
};

}  // namespace hh
