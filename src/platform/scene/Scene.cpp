/*
 * Owns a scene's objects and runs the hooks of their behaviours. Registering a behaviour puts it
 * on a list for each per-frame hook it may use, and the passes walk these lists by index because
 * hooks can add or remove behaviours meanwhile. A behaviour that leaves has its places emptied,
 * and FlushDestroyed closes the gaps after freeing the objects that Destroy queued. Start has its
 * own waiting list; the per-frame hooks skip a behaviour until RunPendingStarts has started it.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"

namespace hh {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Cleared first, so that hooks run by the teardown below already see IsLoaded() as false.
    loaded_ = false;
    // No phase of the loop runs on this scene again, so its lists go at once rather than losing one entry
    // per freed behaviour (a search of the whole list each: unloading a stage took time growing with the
    // square of its behaviours).
    behaviours_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    routineOwners_.clear();
    routineOwnersToAdd_.clear();
    pendingStart_.clear();
    // Roots first, each taking its children with it; objects are freed before the services they use.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->Parent()) {
                root = o.get();
                break;
            }
        // Should every remaining object have a parent, the first one is taken: each round has to
        // free something for the loop to end.
        if (!root) root = objects_.front().get();
        DestroyImmediate(*root);
    }
    services_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent, bool active) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before owned is moved from; the object keeps its heap address, so the reference stays
    // good.
    GameObject& object = *owned;
    object.activeSelf_ = active;
    GameObject::ActivityChanged();
    objects_.push_back(std::move(owned));
    if (parent) object.transform_.SetParent(&parent->GetTransform(), false);
    return object;
}

// Marks the whole subtree, so that Find and FindRoot pass over it, but queues the top object
// alone, since DestroyImmediate takes the children along. The mark also makes a later Destroy of
// the same object or of a child do nothing.
void Scene::Destroy(GameObject& object) {
    if (object.markedForDestroy_) return;
    object.SetActive(false);
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->markedForDestroy_ = true;
        for (Transform* c : o->transform_.Children()) stack.push_back(&c->Owner());
    }
    destroyQueue_.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    // Children first, so that each object still has its parent while its hooks run.
    while (!object.transform_.Children().empty()) DestroyImmediate(object.transform_.Children().back()->Owner());
    // An object that came through Destroy is already inactive, so this is for objects freed while
    // still in use.
    if (object.ActiveInHierarchy()) {
        for (auto& c : object.components_)
            if (c->enabled_ && c->awoken_ && !c->destroyed_) c->OnDisable();
    }
    FreeObject(object);
}

void Scene::FreeObject(GameObject& object) {
    // Components are only marked here and keep their memory until the object is erased below, so
    // an OnDestroy can still reach its siblings. One that never awoke gets no OnDestroy.
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->EndAllRoutines();
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        *c->alive_ = false;
    }
    for (auto& c : object.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) Forget(b);
    }
    // The loop over children in DestroyImmediate ends only because each freed child leaves its
    // parent here.
    object.transform_.DetachFromParent();
    // A child destroyed before its parent has its own queue entry; left there, it would have
    // FlushDestroyed use a freed object.
    std::erase(destroyQueue_, &object);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->Parent() && o->Name() == name && !o->markedForDestroy_) return o.get();
    return nullptr;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->Name() == name && !o->markedForDestroy_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    // Filters by activity where Find and FindRoot look at the destroy mark, so inactive objects
    // are left out too.
    for (const auto& o : objects_)
        if (o->Tag() == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<std::weak_ptr<bool>> Scene::AliveTokens() const {
    std::vector<std::weak_ptr<bool>> tokens;
    for (const auto& o : objects_) {
        tokens.push_back(o->AliveToken());
        for (const auto& c : o->Components()) tokens.push_back(c->AliveToken());
    }
    return tokens;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->Parent()) out.push_back(o.get());
    return out;
}

void Scene::RegisterComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        behaviours_.push_back(b);
        // Rises with each registration, which lets ListRoutineOwner keep its list in the order of
        // behaviours_.
        b->order_ = ++registrations_;
        b->routineListed_ = false;
        // A behaviour adopted from another scene can arrive with routines under way.
        if (!b->routines_.empty()) ListRoutineOwner(*b);
        if (!(b->idleHooks_ & Behaviour::kIdleFixedUpdate)) fixedUpdaters_.push_back(b);
        if (!(b->idleHooks_ & Behaviour::kIdleUpdate)) updaters_.push_back(b);
        if (!(b->idleHooks_ & Behaviour::kIdleLateUpdate)) lateUpdaters_.push_back(b);
        pendingStart_.push_back(b);
    }
}

// Places are emptied, not erased, so that no index shifts under a running pass: if the second of
// three entries were erased during its own hook, the third would slide into its place and miss its
// turn.
void Scene::Forget(Behaviour* b) {
    for (auto* list : {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &routineOwners_, &routineOwnersToAdd_,
                       &pendingStart_})
        std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
    listsHaveGaps_ = true;
}

void Scene::ListRoutineOwner(Behaviour& b) {
    b.routineListed_ = true;
    if (steppingRoutines_) {
        routineOwnersToAdd_.push_back(&b);
        return;
    }
    // The search below reads order_ through the pointers it meets, so the gaps have to go first.
    std::erase(routineOwners_, nullptr);
    // Inserts by registration order, not by when the routine began: among owners 2, 5 and 9,
    // number 7 goes before 9.
    const auto at = std::upper_bound(routineOwners_.begin(), routineOwners_.end(), b.order_,
                                     [](unsigned long long order, const Behaviour* o) { return order < o->order_; });
    routineOwners_.insert(at, &b);
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    for (auto& c : object->components_) RegisterComponent(*c);
    // RegisterComponent has queued all of them for Start. Those started in their old scene are
    // taken out, as RunPendingStarts would skip them but not drop them.
    for (auto& c : object->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->started_) std::erase(pendingStart_, b);
    objects_.push_back(std::move(object));
}

// Hands the object over alive, with no OnDisable or OnDestroy; returns null when this scene does
// not own it.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    for (auto& c : owned->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) Forget(b);
    }
    return owned;
}

template <class Fn>
void Scene::ForEachLiveBehaviour(Fn&& fn) {
    // Index loop over the registry as it was when the pass began: behaviours added now wait for the next pass.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // Does not ask for started_, unlike RunHook, so a broadcast can reach a behaviour before
        // its Start.
        if (b && b->IsActiveAndEnabled()) fn(*b);
    }
}

template <class Fn>
void Scene::RunHook(std::vector<Behaviour*>& list, unsigned idleFlag, Fn&& call) {
    // As ForEachLiveBehaviour; a dropped behaviour's place is emptied and closed up at the end of the frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (b->idleHooks_ & idleFlag) {
            list[i] = nullptr;
            listsHaveGaps_ = true;
        } else if (b->started_ && b->IsActiveAndEnabled()) call(*b);
    }
}

void Scene::RunPendingStarts() {
    if (GameObject::ActivityEpoch() == startsCheckedAt_ && pendingStart_.size() == startsCheckedCount_) return;
    // Noted before the starts run, so that a change of activity made by a Start brings the next
    // call back for another look.
    startsCheckedAt_ = GameObject::ActivityEpoch();
    // Starts may create objects whose behaviours start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b || b->started_ || !b->IsActiveAndEnabled()) continue;
        // Marked and taken off the list before the call: Start may add to pendingStart_, and must
        // not run twice.
        b->started_ = true;
        pendingStart_[i] = nullptr;
        b->Start();
    }
    std::erase(pendingStart_, nullptr);
    // Behaviours not yet active stay counted. With one left waiting, the next call returns at once
    // until the epoch moves or a newcomer makes the count two.
    startsCheckedCount_ = pendingStart_.size();
}

void Scene::FixedUpdate() {
    RunHook(fixedUpdaters_, Behaviour::kIdleFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::Update() {
    RunHook(updaters_, Behaviour::kIdleUpdate, [](Behaviour& b) { b.Update(); });
}

void Scene::StepRoutines(bool endOfFrame) {
    // While this is set, ListRoutineOwner puts newcomers aside, since inserting into
    // routineOwners_ would shift the entries being walked.
    steppingRoutines_ = true;
    for (size_t i = 0; i < routineOwners_.size(); ++i) {
        Behaviour* b = routineOwners_[i];
        if (!b || b->destroyed_) continue;
        if (b->routines_.empty()) {  // back on the list with its next routine
            b->routineListed_ = false;
            routineOwners_[i] = nullptr;
            listsHaveGaps_ = true;
        } else if (b->Object().ActiveInHierarchy()) {
            // An inactive object's behaviour is passed over but stays listed, so its routines go
            // on once the object is active again.
            b->StepRoutines(endOfFrame);
        }
    }
    // Has to come before the newcomers are listed, or ListRoutineOwner would put them aside again.
    steppingRoutines_ = false;
    std::vector<Behaviour*> joining;
    joining.swap(routineOwnersToAdd_);
    for (Behaviour* b : joining)
        if (b) ListRoutineOwner(*b);
    // Swapped back for its capacity, so that later passes can reuse the buffer.
    routineOwnersToAdd_.swap(joining);
    routineOwnersToAdd_.clear();
}

void Scene::LateUpdate() {
    RunHook(lateUpdaters_, Behaviour::kIdleLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachLiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Scene::BroadcastScreenSizeChanged() {
    ForEachLiveBehaviour([](Behaviour& b) { b.OnScreenSizeChanged(); });
}

void Scene::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        GameObject* o = destroyQueue_.back();
        // Popped before the object is freed; whatever its hooks pass to Destroy joins the queue
        // and goes in this same flush.
        destroyQueue_.pop_back();
        DestroyImmediate(*o);
    }
    if (!listsHaveGaps_) return;
    listsHaveGaps_ = false;
    // Erasing shifts entries, so this must not run inside a pass. The other two lists are tidied
    // by RunPendingStarts and StepRoutines.
    for (auto* list : {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &routineOwners_})
        std::erase(*list, nullptr);
}

}  // namespace hh
