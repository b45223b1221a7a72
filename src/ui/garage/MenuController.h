#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/MenuMusicController.h"
#include "platform/scene/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/math/Vec2.h"

namespace hh {

class CanvasScaler;
class CarUIObject;
class GameObject;
class HorizontalLayoutGroup;
class MapController;
class RectTransform;
class UIButton;
class UIImage;
class UIText;
class UpgradeUIObject;

// Runs the garage: the coin balance, the stage label, the current car and its eight upgrade buttons, the
// upgrade window and its purchase, the stage map and the game-finished window, the tutorial garage and the
// play button. The scene builder wires every reference; any it leaves null is skipped.
class MenuController : public Behaviour {
public:
    // Resting places of the sliding parts, canvas units (anchored positions).
    static constexpr float kWindowInY = 100.0f;
    static constexpr float kWindowOutY = 900.0f;
    static constexpr float kButtonsInY = 117.0f;
    static constexpr float kButtonsOutY = 900.0f;
    static constexpr float kGameFinishedOutY = 1000.0f;
    static constexpr float kDimAlpha = 0.85f;  // faders behind a window
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.4f;

    static MenuController* Instance();

    HorizontalLayoutGroup* upgradeUIObjectHLG = nullptr;
    std::array<UpgradeUIObject*, 8> upgradeUIObjects{};
    std::array<CarUIObject*, 6> carUIObjects{};
    RectTransform* playButton = nullptr;
    RectTransform* mapButton = nullptr;
    RectTransform* upgradeInfoWindow = nullptr;
    UIImage* menuFader = nullptr;
    UIImage* windowFader = nullptr;
    UIImage* topFader = nullptr;
    UIText* coinText = nullptr;
    UIText* stageText = nullptr;
    UIText* upgradeWindowHeaderText = nullptr;
    UIText* upgradeWindowInfoText = nullptr;
    UIText* upgradeWindowBtnText = nullptr;
    UIButton* upgradeWindowBuyButton = nullptr;
    GameObject* upgradeTutorialArrowsParenth = nullptr;
    GameObject* buyButtonTutorialArrowsParenth = nullptr;
    GameObject* playButtonTutorialArrowsParenth = nullptr;
    GameObject* tutorialLevelFinishedImg = nullptr;
    UIButton* tutorialGarageBtn = nullptr;
    MenuMusicController* musicController = nullptr;
    // Opens the current section once the play button's fade is over; set by the garage builder.
    std::function<void()> playGame;
    CanvasScaler* carCanvas = nullptr;
    CanvasScaler* topBottomAndBottomBarCanvas = nullptr;
    CanvasScaler* windowCanvasScaler = nullptr;
    // The settings window.
    RectTransform* settingsWindow = nullptr;
    UIImage* musicBtnBg = nullptr;
    UIImage* soundBtnBg = nullptr;
    std::array<SpritePtr, 2> musicSoundBgSprites;  // 0 switch on, 1 off
    GameObject* musicDisGO = nullptr;
    GameObject* soundDisGO = nullptr;
    UIText* gameNameText = nullptr;
    UIText* versionText = nullptr;
    UIImage* languageImg = nullptr;
    std::array<SpritePtr, 7> languageSprites;  // flags by language index
    // The settings' page of controls, which takes the settings window's place while it is shown.
    RectTransform* controlsWindow = nullptr;
    // The quit window, opened by the back key whenever no other window is in front.
    RectTransform* quitWindow = nullptr;
    // The stage map, and the window that comes up when the map has shown the end of the route.
    MapController* mapController = nullptr;
    RectTransform* gameFinishedWindow = nullptr;
    // Fixed texts of the garage and the catalogue field each shows, set again after a language change.
    std::vector<std::pair<UIText*, const std::string*>> languageTexts;

    int32_t prevUgradeIdx = -1;      // kind shown in the upgrade window
    int32_t actualUpgradeIdx = -1;   // kind last pressed
    int32_t upgradeIndex = 0;        // kind whose texts the window shows
    int32_t actualUpgradePrice = 0;  // coins
    bool canClickOnUpgrades = true;
    bool canClickOnPlay = true;
    bool canCloseBuyWindow = true;
    int32_t numberOfUpgradeBought = 0;  // armour plates bought since the window opened
    bool animateTurbo = false, animateWheels = false, animateArmore = false, animateGun = false, animateCardown = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A resized window, or one switched to full screen, may cross into or out of the nearly square shapes.
    void OnScreenSizeChanged() override { AdaptToAspect(); }

    // "12 345 <sprite=0>": the balance as every coin amount of the garage reads.
    static std::string CoinText(int64_t amount);

    void SetActualCar();
    void SetUpgradePanels();
    void SetStageName();
    void UpdateCoinText();
    void SetUpgradesPriceColor();

    void UpgradeUIObjPressed(int upgradeIdx);
    void SetUpgradeWindow(int upgradeIdx);
    void SetUpgradeWindowText();
    void BuyUpgrade();
    void UpgradeInfoWindowIn(float delay);
    void UpgradeInfoWindowOut(float delay);
    void MapAndPlayButtonsIn(float delay);
    void MapAndPlayButtonsOut(float delay);
    void CloseActualWindow();
    void PlayButtonPressed();
    void TutorialLevelImgOut(float delay);
    // The map button and the map's garage button: the screen goes dark, the map opens or closes behind it.
    void MapIn();
    void MapOut();
    void GameFinishedWindowIn();
    void GameFinishedWindowOut();

    void InitSettingsWindow();
    void SettingsWindowIn();
    void MusicButtonPressed();
    void SoundButtonPressed();
    void RollLanguageLeft();
    void RollLanguageRight();
    void ControlsWindowIn();
    void ControlsWindowOut();
    void QuitWindowIn();
    void QuitWindowOut();
    void QuitGame();
    // Back (Escape, controller B) on the garage or the map: the way out of the game is always open there,
    // but a window in front keeps the key to itself.
    void BackPressed();

    // The upgrade window or the play button is still sliding: upgrade taps wait.
    bool WindowOrPlayButtonMoving() const;
    bool IsUpgradeWindowShown() const;
    // A window in front of the garage and the map: settings (or its controls), upgrade, quit or game
    // finished.
    bool IsAnyWindowShown() const;

    void MoveTransformInTween(Vec2 moveTo, RectTransform* transformToMove, float delay);
    void MoveTransformOutTween(Vec2 moveTo, RectTransform* transformToMove, float delay);
    void FadeInImage(UIImage* image, float alpha, float delay, std::function<void()> onTweenEnd = {});
    void FadeOutImage(UIImage* image, float alpha, float delay, std::function<void()> onTweenEnd = {});

private:
    void RefreshBuyButton();
    void ApplyLanguage();
    void AdaptToAspect();
    void SwitchMap(bool on);

    // What the scene builder gave, before any adaptation to the screen's shape.
    std::array<Vec2, 6> carRestPositions_{};
    float windowMatch_ = 1.0f, carMatch_ = 1.0f, barMatch_ = 1.0f;
};

}  // namespace hh
