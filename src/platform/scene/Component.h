#pragma once
#include <memory>

namespace hh {

class GameObject;
class Transform;
class Scene;

// Anything attached to a game object: engine parts (bodies, colliders, renderers) and the game's behaviours.
// Lifecycle hooks are called by the object system; state changes belong in them, not in constructors that run
// before the object is fully configured.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Scene& OwnerScene() const;

    // A disabled component gets no per-frame hooks; for engine parts it means "switched off".
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    std::weak_ptr<bool> AliveToken() const { return alive_; }

    // Once, the first time the object is active (or at once when added to an active object).
    virtual void Awake() {}
    // Each time the component becomes active and enabled / stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the object is freed (end of frame after Destroy, or at scene unload).
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hh
