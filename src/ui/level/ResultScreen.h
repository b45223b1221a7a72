#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace hh {

class DistanceBar;
class RectTransform;
class UIButton;
class UIImage;
class UIText;
class WarningTexts;
struct RunExits;

// The end-of-run panel: it slides in over the dimmed stage and counts up the run's distance, zombies hit
// and average speed against the section's bests, the coins each earns and their total, which it pays at
// once. A tap shows the final figures; then the garage button (and a retry, where offered) unlock.
class ResultScreen : public Behaviour {
public:
    // Widgets and links, set by the interface builder.
    RectTransform* resultScreenWindow = nullptr;  // off-screen until the run ends; slides to (0, 0)
    GameObject* resultScreenSkipGO = nullptr;     // a tap on it shows the final figures at once
    UIButton* resScrn_garageButton = nullptr;
    UIText* resScrn_garageButtonText = nullptr;
    UIButton* resScrn_retryButton = nullptr;  // beside the garage button while a retry is offered
    UIText* resScrn_retryButtonText = nullptr;
    UIText* resScrn_headerText = nullptr;
    UIImage* resScrn_distanceBar = nullptr;
    RectTransform* resScrn_bestDistanceMarker = nullptr;
    UIText* resScrn_distanceText = nullptr;
    UIText* resScrn_distanceDiffText = nullptr;
    UIText* resScrn_distanceCoinsText = nullptr;
    UIText* resScrn_zombiesHitText = nullptr;
    UIText* resScrn_zombiesHitDiffText = nullptr;
    UIText* resScrn_zombiesHitCoinsText = nullptr;
    UIText* resScrn_averageSpeedText = nullptr;
    UIText* resScrn_averageSpeedDiffText = nullptr;
    UIText* resScrn_averageSpeedCoinsText = nullptr;
    UIText* resScrn_totalCoinsText = nullptr;
    Color neutralColor = Color::Hex(0xe8e2d8);
    Color negativeColor = Color::Hex(0xff6b57);
    Color positiveColor = Color::Hex(0x8fe36a);
    UIImage* fader = nullptr;                  // the screen's fader, which dims the stage behind the panel
    WarningTexts* warnings = nullptr;          // cleared as the panel comes in
    const DistanceBar* distanceBar = nullptr;  // whose section length scales the panel's bar
    const RunExits* exits = nullptr;           // the retry and the way back to the garage

    // What the screen works out.
    float distBarfillAmount = 0.0f;  // the run's share of the section; also the count-up's time unit, s
    int distanceCoins = 0;
    int zombieCoins = 0;
    int averageSpeedCoins = 0;
    int totalCoins = 0;
    float distanceDiff = 0.0f;
    float zombiesHitDiff = 0.0f;
    float avgSpeedDiff = 0.0f;
    std::string distDiffPrefix;
    std::string zombiesHitPrefix;
    std::string avgSpeedPrefix;
    bool canSkip = false;
    int coinIteration = 0;
    int IterationMod = 10;

    // The run's end: the panel with its header, after the stage has dimmed (`delay` seconds).
    void ShowRunLost();
    void ShowSectionFinished(float delay);
    void SetResultScreen();
    void ResultScreenIn();
    void AnimateResultScreen();
    void SkipResultScreenAnimation();
    void BackToGarageFromResultScreen();
    // The section again at once (the coins were paid when the count-up began).
    void RetryFromResultScreen();
    bool RetryOffered() const;
    // n truncated toward zero, in decimal.
    static std::string Whole(float value);

private:
    float SectionLength() const;
    void CountUp(UIText* text, float target, float delay, float duration, std::function<std::string(float)> format,
                 bool coins, std::function<void()> done = nullptr);
    void CoinTick();
    void WriteFinalFigures();
    void GarageButtonReady();
};

}  // namespace hh
