/*
 * Builds, replaces and frees scenes from registered definitions. A request becomes an operation in
 * pending_, with a worker thread if its definition has a preparer; ProcessPending later joins that
 * thread and does the building or unloading on its own caller's thread. LoadSceneNow bypasses the
 * queue. The keep-alive scene is held apart from scenes_, so a single-mode load leaves it alone. A
 * worker has to be joined before its operation is dropped, because destroying a joinable
 * std::thread ends the program.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/scene/Time.h"

namespace hh {

SceneManager::SceneManager() : keepAlive_(std::make_unique<Scene>("KeepAlive", -1)) {}

SceneManager::~SceneManager() {
    for (auto& op : pending_)
        if (op->worker_.joinable()) op->worker_.join();
    while (!scenes_.empty()) { scenes_.pop_back(); }
    keepAlive_.reset();
    // Another manager may have been made current since; its registration is left in place.
    if (current_ == this) current_ = nullptr;
}

void SceneManager::Register(const std::string& name, Builder builder, Preparer preparer) {
    if (FindDefinition(name)) {
        Log::Warn("scene '" + name + "' is registered twice; the first one stays");
        return;
    }
    // Definitions are only ever appended, so a build index stays valid, but a pointer from
    // FindDefinition is good only until the next Register.
    definitions_.push_back({name, std::move(builder), std::move(preparer)});
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindDefinition(name) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < definitions_.size(); ++i)
        if (definitions_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& d : definitions_) out.push_back(d.name);
    return out;
}

const SceneManager::Definition* SceneManager::FindDefinition(const std::string& name) const {
    for (const auto& d : definitions_)
        if (d.name == name) return &d;
    return nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name, LoadSceneMode::Single);
    (void)op;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(definitions_.size())) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(definitions_[buildIndex].name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    op->requestFrame_ = Time::FrameCount();
    const Definition* def = FindDefinition(name);
    if (!def) {
        Log::Error("cannot load scene '" + name + "': no such scene");
        // Finished without being queued, so the loaded scenes stay as they are and IsDone() is
        // true at once.
        op->done_ = true;
        return op;
    }
    if (def->preparer) {
        // Copied, because a later Register can move the definitions while the thread runs.
        Preparer prepare = def->preparer;
        // The thread does not own the operation; pending_ keeps it alive until the worker has been
        // joined.
        AsyncOperation* raw = op.get();
        op->worker_ = std::thread([prepare, raw] {
            prepare(raw->prepareProgress_);
            // Set after prepare returns, as ProcessPending takes it as leave to build, and before
            // the notify, so that a woken waiter finds it true.
            raw->prepared_ = true;
            raw->prepared_.notify_all();
        });
    } else {
        op->prepared_ = true;
    }
    pending_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->unload_ = true;
    op->prepared_ = true;
    op->requestFrame_ = Time::FrameCount();
    pending_.push_back(op);
    return op;
}

void SceneManager::ReloadActiveScene() {
    if (!active_) return;
    // Listeners hear of this scene now and again from UnloadNow when the queued load replaces it,
    // so they have to bear a second call.
    EndScene(*active_);
    LoadScene(active_->BuildIndex());
}

void SceneManager::EndScene(Scene& scene) {
    for (const auto& listener : sceneEnding_) listener(scene);
}

Scene& SceneManager::LoadSceneNow(const std::string& name) {
    const Definition* def = FindDefinition(name);
    if (!def) {
        Log::Error("cannot load scene '" + name + "': no such scene");
        // A scene must be returned even for an unknown name, so one with no objects is built in
        // place of the loaded ones. Static, because def still points to it after this block.
        static Definition empty{"", [](Scene&) {}, nullptr};
        def = &empty;
    }
    if (def->preparer) {
        std::atomic<float> progress{0.0f};
        def->preparer(progress);
    }
    return Build(*def, LoadSceneMode::Single);
}

Scene& SceneManager::Build(const Definition& def, LoadSceneMode mode) {
    // The old scenes are torn down completely before the new builder runs.
    if (mode == LoadSceneMode::Single) UnloadAllButKeepAlive();
    const int index = BuildIndexOf(def.name);
    scenes_.push_back(std::make_unique<Scene>(def.name, index));
    Scene& scene = *scenes_.back();
    // Set before the builder runs, so that its code finds the new scene active. An additive scene
    // becomes active only when there is none.
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
    ++buildCount_;
    def.builder(scene);
    return scene;
}

// Takes the first match in load order and does not search the keep-alive scene, which
// UnloadSceneAsync therefore cannot reach.
Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    CollectScenes(out);
    return out;
}

void SceneManager::CollectScenes(std::vector<Scene*>& out) const {
    out.clear();
    out.push_back(keepAlive_.get());
    for (const auto& s : scenes_) out.push_back(s.get());
}

void SceneManager::MoveToKeepAlive(GameObject& root) {
    if (root.Parent()) root.SetParent(nullptr);
    Scene& from = root.OwnerScene();
    if (&from == keepAlive_.get()) return;
    // The whole hierarchy moves; children first out of the old scene, then adopted in order.
    std::vector<GameObject*> subtree{&root};
    // The list grows while it is read, so parents come before their children: a root A with
    // children B and C, and D under B, gives A, B, C, D, the order in which they are adopted.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->GetTransform().Children()) subtree.push_back(&c->Owner());
    for (GameObject* o : subtree) {
        auto owned = from.Release(*o);
        if (owned) keepAlive_->Adopt(std::move(owned));
    }
}

void SceneManager::UnloadNow(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // Runs while the scene is still whole and listed. Listeners must leave scenes_ alone, as the
    // iterator is used again below.
    EndScene(scene);
    // Taken off the list before it is freed, so that hooks run by its destructor no longer find it
    // through GetScene or AllScenes.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned.reset();
}

void SceneManager::UnloadAllButKeepAlive() {
    while (!scenes_.empty()) UnloadNow(*scenes_.back());
    // Also covers a keep-alive scene made active through SetActiveScene, which UnloadNow does not
    // touch.
    active_ = nullptr;
}

void SceneManager::UnloadEverything() {
    for (auto& op : pending_)
        if (op->worker_.joinable()) op->worker_.join();
    pending_.clear();
    UnloadAllButKeepAlive();
    EndScene(*keepAlive_);
    // The old scene is freed once the new one is in place, so KeepAliveScene() has a scene to
    // return even during that teardown.
    keepAlive_ = std::make_unique<Scene>("KeepAlive", -1);
}

void SceneManager::ProcessPending() {
    // An operation never completes in the frame that asked for it, so its caller sees it in progress once.
    auto ops = pending_;
    // Walks a copy, because builders and teardown hooks may add to pending_; what they add waits
    // for the next call.
    for (auto& op : ops) {
        if (op->done_) continue;
        // Only loads wait: one asked for in frame 120 is built in frame 121 at the earliest, while
        // an unload can go in frame 120.
        if (op->requestFrame_ == Time::FrameCount() && !op->unload_) continue;
        if (!op->prepared_) continue;
        if (op->worker_.joinable()) op->worker_.join();
        if (op->unload_) {
            if (Scene* s = GetScene(op->sceneName_)) UnloadNow(*s);
            op->done_ = true;
            continue;
        }
        // A held load stays in pending_ with its worker already joined, and is looked at again on
        // each call.
        if (!op->allowSceneActivation_) continue;
        if (const Definition* def = FindDefinition(op->sceneName_)) Build(*def, op->mode_);
        op->done_ = true;
    }
    std::erase_if(pending_, [](auto& op) { return op->done_; });
}

}  // namespace hh
