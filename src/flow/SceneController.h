#pragma once
#include <string>

namespace hh {

// Which loading scene leads to the target.
enum class LoadingScene { MenuToGame = 0, GameToMenu = 1 };

// Remembers the scene to go to and opens the loading scene that takes the game there.
class SceneController {
public:
    SceneController() = delete;

    static inline std::string gameToMenuLoadingScene = "gameToMenuLoadingScene";
    static inline std::string menuToGameLoadingScene = "menuToGameLoadingScene";
    // The scene the next loader loads; it outlives every scene change.
    static inline std::string sceneToLoad;

    // Stores the target and opens the loading scene at once (replacing the current scene). Any other
    // loading-scene value stores the target and opens nothing.
    static void LoadScene(const std::string& sceneToLoad, LoadingScene loadingScene);
};

}  // namespace hh
