#pragma once
#include "platform/Behaviour.h"

namespace hh {

class RectTransform;
class SceneLoader;
class UIImage;

// The splash scene: sets the language, picks the frame rate and physics step for the whole run, shows
// the logo for a few seconds and then loads the tutorial stage (first start) or the garage.
class SplashLoader : public Behaviour {
public:
    SceneLoader* sceneLoader = nullptr;     // the splash scene's own loader (not loading on start)
    UIImage* quarvelLogoImg = nullptr;      // the logo
    RectTransform* quarvelLogoRT = nullptr;

    void Awake() override;
    void Start() override;
    void StartQuarvelLogoAnimation();
    void LoadMainMenu();
    void LoadTutorialScene();

    // 60 frames and steps a second with at least 3500 MB of memory, else 30.
    static void ChooseFrameRate();
};

}  // namespace hh
