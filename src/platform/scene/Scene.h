#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"

namespace hh {

class Behaviour;

// A per-scene engine service (the physics world, the render lists). Created on first use, freed after the
// scene's objects.
class SceneService {
public:
    virtual ~SceneService() = default;
};

// A loaded scene: it owns its objects and runs their hooks in the phases the loop calls.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }

    // The object starts active unless told otherwise; create inactive to configure components before Awake.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
    // Frees the object and its children at the end of the frame; it is deactivated at once.
    void Destroy(GameObject& object);
    // Frees at once (scene building and unloading).
    void DestroyImmediate(GameObject& object);

    GameObject* FindRoot(const std::string& name) const;
    GameObject* Find(const std::string& name) const;  // any object by name, in creation order
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects_.size(); }
    // The life tokens of its objects and of their components: what ties tweens and callbacks to the scene.
    std::vector<std::weak_ptr<bool>> AliveTokens() const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Loop phases.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void StepRoutines(bool endOfFrame);
    void LateUpdate();
    void BroadcastFocus(bool focused);
    void BroadcastScreenSizeChanged();
    void FlushDestroyed();
    // Behaviours in registration order; entries of destroyed ones are skipped until the end of the frame.
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void RegisterComponent(Component& c);
    void FreeObject(GameObject& object);
    template <class Fn>
    void ForEachLiveBehaviour(Fn&& fn);
    // One per-frame hook of the behaviours on its list that are active, enabled and started; those found to
    // leave the hook as Behaviour's no-op are dropped from the list.
    template <class Fn>
    void RunHook(std::vector<Behaviour*>& list, unsigned idleFlag, Fn&& call);
    // A destroyed or moved behaviour leaves every list (its places are emptied, for passes under way).
    void Forget(Behaviour* b);
    // A behaviour started its first routine since it was last looked at (Behaviour calls it).
    void ListRoutineOwner(Behaviour& b);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // Behaviours, in the same order, whose FixedUpdate, Update or LateUpdate may do something: a pass over
    // them all cost more than many of the hooks it called.
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    // Behaviours with routines, in the same order; those listed during a routine pass join after it.
    std::vector<Behaviour*> routineOwners_, routineOwnersToAdd_;
    bool steppingRoutines_ = false;
    bool listsHaveGaps_ = false;  // some list has emptied places to close up at the end of the frame
    unsigned long long registrations_ = 0;
    std::vector<Behaviour*> pendingStart_;
    // The activity epoch and the waiting list's length at the last look for starts: nothing can have become
    // ready to start while both stay as they were.
    unsigned long long startsCheckedAt_ = 0;
    size_t startsCheckedCount_ = 0;
    std::vector<GameObject*> destroyQueue_;
};

}  // namespace hh
