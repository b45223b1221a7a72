#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class Scene;

// An object of a scene: a transform, an active flag, a layer (0-31), a tag, a name and its components.
// Created through Scene::CreateObject; freed by Destroy at the end of the frame or when its scene unloads.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }
    void SetLayerRecursively(int layer);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& OwnerScene() const { return *scene_; }
    GameObject* Parent() const { return transform_.Parent() ? &transform_.Parent()->Owner() : nullptr; }
    void SetParent(GameObject* parent, bool worldPositionStays = true) {
        transform_.SetParent(parent ? &parent->GetTransform() : nullptr, worldPositionStays);
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const {
        return activeKnownAt_ == hierarchyEpoch_ ? activeInHierarchy_ : WorkOutActiveInHierarchy();
    }
    void SetActive(bool active);
    // An object's own activity or parent changed, or a component was switched on: every object's activity
    // in its hierarchy is worked out again the next time it is asked (it is asked for every behaviour in
    // every pass of the loop), and waiting behaviours are looked at again for their Start.
    static void ActivityChanged() { ++hierarchyEpoch_; }
    static unsigned long long ActivityEpoch() { return hierarchyEpoch_; }

    // Survives scene changes: moves the object (a root) into the scene manager's keep-alive scene.
    void SetKeepAlive();
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    // Constructs the component; Awake and OnEnable run at once when the object is active. To configure fields
    // before Awake, create the object inactive and activate it when it is ready.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.Children())
            if (T* t = c->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.Children()) c->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // A behaviour of this object has ever wanted to hear when its renderers come into view.
    bool HasVisibilityWatchers() const { return visibilityWatchers_; }

    std::weak_ptr<bool> AliveToken() const { return alive_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable for this object and its descendants if the hierarchy state flipped.
    void OnHierarchyActiveMayHaveChanged(bool wasActive);
    void PropagateActivation(bool nowActive);
    void ActivateComponent(Component& c);
    bool WorkOutActiveInHierarchy() const;
    void DeactivateComponent(Component& c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    static inline unsigned long long hierarchyEpoch_ = 1;
    mutable unsigned long long activeKnownAt_ = 0;  // the epoch activeInHierarchy_ was worked out in
    mutable bool activeInHierarchy_ = false;
    bool markedForDestroy_ = false;
    bool visibilityWatchers_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hh
