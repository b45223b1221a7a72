#pragma once
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"

namespace hh {

class UIImage;

// The behaviour of a loading scene: loads the target scene in the background behind a fading overlay,
// with a progress bar, and hands over to it.
class SceneLoader : public Behaviour {
public:
    bool loadOnStart = true;
    UIImage* progressBar = nullptr;  // filled from the left, 0 to 1
    UIImage* fadeOverlay = nullptr;  // full screen
    float waitOnLoadEnd = 0.25f;     // seconds with a full bar once loading is done
    float fadeDuration = 0.25f;      // seconds of each fade of the overlay
    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
    std::string currentScene;
    std::string sceneToLoad;

    void Start() override;
    void LoadScene();

private:
    Routine LoadRoutine();
    void FadeOverlayTo(float alpha);
};

}  // namespace hh
