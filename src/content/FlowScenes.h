#pragma once

namespace hh {

class Scene;

// The scenes between the runs: the splash with the logo and the two loading scenes.
void BuildSplashScene(Scene& scene);
void BuildLoadingScene(Scene& scene);
// The bootstrap object every scene starts with: the first one lives on, each one reloads the save.
void AddBootstrap(Scene& scene);

}  // namespace hh
