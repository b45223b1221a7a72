#pragma once
#include <string>

namespace hh {

class SceneManager;

// Registers every scene of the game with its builder, in build-index order. The first one is the scene the
// game opens with.
void RegisterGameScenes(SceneManager& scenes);
// The scene the game opens first.
std::string FirstSceneName();

}  // namespace hh
