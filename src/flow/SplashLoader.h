#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

class RectTransform;
class SceneLoader;
class UIImage;

// The splash scene: sets the language, picks the frame rate and physics step for the whole run, shows
// the logo for a few seconds and then loads the tutorial stage (first start) or the garage. Once the logo
// has shown for a moment, any key, button, click or touch goes on at once.
class SplashLoader : public Behaviour {
public:
    SceneLoader* sceneLoader = nullptr;  // the splash scene's own loader (not loading on start)
    UIImage* quarvelLogoImg = nullptr;   // the logo
    RectTransform* quarvelLogoRT = nullptr;
    float minimumLogoSeconds = 2.5f;  // real seconds before a press skips the logo
    float skipFadeSeconds = 0.25f;    // the logo's fade when skipped

    void Awake() override;
    void Start() override;
    void Update() override;
    void StartQuarvelLogoAnimation();
    // Ends the logo early (the logo fades quickly, then loading begins); once only.
    void Skip();
    void LoadMainMenu();
    void LoadTutorialScene();

    // 60 frames and steps a second with at least 3500 MB of memory, else 30.
    static void ChooseFrameRate();

private:
    void Leave();
    bool tutorial_ = false;
    bool leaving_ = false;
    bool skipped_ = false;
    float shownFor_ = 0.0f;
};

}  // namespace hh
