/*
 * Works out whether objects are active in their hierarchy and turns changes of that state into
 * Awake, OnEnable and OnDisable calls. The answer is cached per object and stamped with a shared
 * epoch; ActivityChanged raises the epoch, which makes every cached answer stale at once.
 * SetActive compares the state before and after, and only a real flip travels down the tree.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace hh {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::OwnerScene() const { return object_->OwnerScene(); }
bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->ActiveInHierarchy(); }

// On an inactive object only the flag changes; OnEnable then waits for activation. Switching a
// component off here leaves its routines alone, unlike deactivating the object.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || destroyed_) return;
    enabled_ = enabled;
    GameObject::ActivityChanged();
    if (!object_->ActiveInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        OnEnable();
    } else {
        OnDisable();
    }
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { *alive_ = false; }

// Asks upwards until an ancestor has a current answer or is itself switched off, and each object
// asked stores its own result.
bool GameObject::WorkOutActiveInHierarchy() const {
    const GameObject* parent = Parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->ActiveInHierarchy());
    activeKnownAt_ = hierarchyEpoch_;
    return activeInHierarchy_;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.Children()) c->Owner().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag changes, and the epoch raised before asking again, or the
    // cached old answer would hide the flip. Under an inactive parent both answers are false, so
    // no hook runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    ActivityChanged();
    OnHierarchyActiveMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActiveMayHaveChanged(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (nowActive != wasActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (nowActive) ActivateComponent(c);
        else DeactivateComponent(c);
        if (ActiveInHierarchy() != nowActive) return;  // a hook flipped us again; that call did the rest
    }
    // A child switched off by its own flag was inactive before and stays so, so its whole branch
    // is skipped.
    auto children = transform_.Children();
    for (Transform* child : children)
        if (child->Owner().activeSelf_) child->Owner().PropagateActivation(nowActive);
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake runs even for a disabled component. Activity is asked again because Awake may have
    // switched the object off.
    if (c.enabled_ && ActiveInHierarchy()) c.OnEnable();
}

void GameObject::DeactivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.enabled_ && c.awoken_) c.OnDisable();
    // Routines end even when the component is disabled and so gets no OnDisable.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->EndAllRoutines();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->WatchesVisibility()) visibilityWatchers_ = true;
    components_.push_back(std::move(component));
    // The component has its object and is registered with the scene before activation, because
    // Awake may already use both.
    scene_->RegisterComponent(c);
    if (ActiveInHierarchy()) ActivateComponent(c);
}

void GameObject::SetKeepAlive() {
    if (SceneManager* m = SceneManager::Current()) m->MoveToKeepAlive(*this);
}
}  // namespace hh
