#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Scene.h"

namespace hh {

enum class LoadSceneMode { Single, Additive };

// A scene being loaded in the background. Progress runs to 0.9 while the scene is prepared and stays there
// while activation is held; activation builds the scene and sets progress to 1.
class AsyncOperation {
public:
    float Progress() const {
        if (done_) return 1.0f;
        if (prepared_) return 0.9f;
        return 0.9f * prepareProgress_.load();
    }
    bool IsDone() const { return done_; }
    // Blocks until the background preparation has finished (at once when there is none). The scene is still
    // built at the end of a later frame; this only takes the worker thread's timing out of the caller's hands.
    void WaitUntilPrepared() const { prepared_.wait(false); }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool unload_ = false;
    std::atomic<float> prepareProgress_{0.0f};  // 0..1, written by the preparer
    std::atomic<bool> prepared_{false};
    bool allowSceneActivation_ = true;
    bool done_ = false;
    long requestFrame_ = 0;
    std::thread worker_;
};

// The scene list of the game and the loading, activation and unloading of scenes. Loads and unloads take effect
// at the end of the frame in which they are asked for, never in the middle of a pass over a scene's objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Runs on a worker thread during background loads: it may read files and parse, never touch objects.
    using Preparer = std::function<void(std::atomic<float>& progress01)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager of the running game (set by whoever owns it: the app or a test harness).
    static SceneManager* Current() { return current_; }
    static void SetCurrent(SceneManager* manager) { current_ = manager; }

    // The build index is the registration order.
    void Register(const std::string& name, Builder builder, Preparer preparer = nullptr);
    bool IsRegistered(const std::string& name) const;
    int BuildIndexOf(const std::string& name) const;
    std::vector<std::string> SceneNames() const;

    // Single mode, at the end of this frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads the active scene again by its build index. The scene's play ends at once (see OnSceneEnding);
    // its objects go at the end of the frame.
    void ReloadActiveScene();
    // Called with a scene whose play ends: when its restart is asked for and just before it unloads. The
    // engine start ends the scene's tweens here, so no scene's code has to.
    void OnSceneEnding(std::function<void(Scene&)> listener) { sceneEnding_.push_back(std::move(listener)); }
    // Builds a scene at once, replacing all loaded scenes (start-up and tests).
    Scene& LoadSceneNow(const std::string& name);

    Scene* ActiveScene() const { return active_; }
    // How many scenes have been built so far.
    long BuildCount() const { return buildCount_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene* GetScene(const std::string& name) const;
    // The keep-alive scene first, then the loaded scenes in load order.
    std::vector<Scene*> AllScenes() const;
    // The same into a list the caller keeps, so that asking every pass of every frame allocates nothing.
    void CollectScenes(std::vector<Scene*>& out) const;
    Scene& KeepAliveScene() { return *keepAlive_; }
    void MoveToKeepAlive(GameObject& root);

    // Frees every scene, the keep-alive one included (shutdown: before the services the objects use go away).
    void UnloadEverything();

    // Called by the loop at the end of each frame.
    void ProcessPending();

private:
    struct Definition {
        std::string name;
        Builder builder;
        Preparer preparer;
    };
    const Definition* FindDefinition(const std::string& name) const;
    Scene& Build(const Definition& def, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    void UnloadAllButKeepAlive();
    void EndScene(Scene& scene);

    static inline SceneManager* current_ = nullptr;
    std::vector<Definition> definitions_;
    std::unique_ptr<Scene> keepAlive_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    long buildCount_ = 0;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::vector<std::function<void(Scene&)>> sceneEnding_;
};

}  // namespace hh
