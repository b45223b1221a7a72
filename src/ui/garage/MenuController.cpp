/*
 * Runs the garage menu: the current car, its upgrade buttons, the coins and stage name, and the
 * windows that slide over them. Start fills the screen from GameData and opens the map when there
 * is news to show. A purchase is stored at once, but its car animation is only noted in flags,
 * which UpgradeInfoWindowOut plays and clears. The windows and faders move through four tween
 * helpers, which switch an object on when its way in starts and off when its way out ends; the
 * other methods read their state from the scene and the tween service.
 */
#include "ui/garage/MenuController.h"

#include <string>

#include "core/CarUpgrades.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "core/PrefsCodec.h"
#include "core/SaveKeys.h"
#include "core/ProgressNews.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/os/Screen.h"
#include "platform/store/SettingsStore.h"
#include "platform/scene/SingleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/garage/CarUIObject.h"
#include "ui/garage/MapController.h"
#include "ui/garage/UpgradeUIObject.h"

namespace hh {
namespace {

void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Also true while a window slides out, since it is switched off only at the end of the slide;
// callers that care ask IsTweening as well.
bool Shown(const RectTransform* rect) { return rect && rect->Object().ActiveInHierarchy(); }

// Keeps the layout of the first frame, so that the buttons can move and scale freely afterwards.
Routine FreezeLayout(HorizontalLayoutGroup* group) {
    co_await WaitForEndOfFrame{};
    if (group) group->SetEnabled(false);
}

}  // namespace

MenuController* MenuController::Instance() { return SingleInstance<MenuController>::Get(); }

std::string MenuController::CoinText(int64_t amount) { return TextManager::FormatCoins(amount, true); }

void MenuController::Awake() {
    SingleInstance<MenuController>::Claim(this);
    // The positions and canvas matches the scene was built with are noted before AdaptToAspect
    // changes them, as it works from these and not from the current values.
    for (size_t i = 0; i < carUIObjects.size(); ++i)
        if (const RectTransform* rect = carUIObjects[i] ? carUIObjects[i]->Object().GetComponent<RectTransform>()
                                                        : nullptr)
            carRestPositions_[i] = rect->AnchoredPosition();
    if (windowCanvasScaler) windowMatch_ = windowCanvasScaler->MatchWidthOrHeight();
    if (carCanvas) carMatch_ = carCanvas->MatchWidthOrHeight();
    if (topBottomAndBottomBarCanvas) barMatch_ = topBottomAndBottomBarCanvas->MatchWidthOrHeight();
    AdaptToAspect();
}

void MenuController::OnDestroy() { SingleInstance<MenuController>::Release(this); }

void MenuController::AdaptToAspect() {
    // A 4:3 screen gives 1.33 and falls inside the range below; 5:4 (1.25) and 16:10 (1.6) fall
    // outside it.
    const float ratio = float(Screen::Width()) / float(Screen::Height());
    // Nearly square screens: fit the width, and give the car room under the top bar. Others keep what the
    // scene was built with.
    const bool nearlySquare = ratio > 1.3f && ratio < 1.4f;
    if (windowCanvasScaler) windowCanvasScaler->SetMatchWidthOrHeight(nearlySquare ? 0.0f : windowMatch_);
    if (carCanvas) carCanvas->SetMatchWidthOrHeight(nearlySquare ? 0.0f : carMatch_);
    if (topBottomAndBottomBarCanvas)
        topBottomAndBottomBarCanvas->SetMatchWidthOrHeight(nearlySquare ? 0.1f : barMatch_);
    // The shift is taken from the stored rest position, so repeated calls do not push the cars
    // lower and lower.
    for (size_t i = 0; i < carUIObjects.size(); ++i)
        if (RectTransform* rect = carUIObjects[i] ? carUIObjects[i]->Object().GetComponent<RectTransform>() : nullptr)
            rect->SetAnchoredPosition(carRestPositions_[i] - Vec2{0.0f, nearlySquare ? 100.0f : 0.0f});
}

void MenuController::Start() {
    SetUpgradePanels();
    SetActualCar();
    InitSettingsWindow();
    if (musicController) musicController->InitMusic();
    if (coinText) coinText->SetText(CoinText(CoinManager::Coins()));
    SetStageName();

    // topFader stands at full alpha before the map may be opened, and starts to clear only after 1
    // s.
    if (topFader) {
        topFader->SetAlpha(1.0f);
        topFader->Object().SetActive(true);
    }
    // Back from a section that moved the player on: the garage opens with the map in front.
    if (mapController && (ProgressNews::isLevelUp || (ProgressNews::firstTimeFinish && GameData::IsGameFinished())))
        mapController->SetMap(true);
    if (topFader) FadeOutImage(topFader, 0.0f, 1.0f);

    // The tutorial blocks play until BuyUpgrade allows it again, and keeps CloseActualWindow from
    // closing the upgrade window.
    if (GameData::ShowTutorial()) {
        Show(tutorialLevelFinishedImg, true);
        canClickOnPlay = false;
        canCloseBuyWindow = false;
        Show(upgradeTutorialArrowsParenth, true);
        if (tutorialGarageBtn) {
            tutorialGarageBtn->AddListener([this] { TutorialLevelImgOut(1.5f); });
            Transform& t = tutorialGarageBtn->GetTransform();
            GameObject* button = &tutorialGarageBtn->Object();
            // Pulses between the button's own scale and 1.1 times that, without end. The transform
            // is the target, so TutorialLevelImgOut can kill the pulse. The button is switched on
            // when the pulse starts, after the 2 s delay.
            TweenService::Instance()
                .To([&t] { return t.LocalScale().x; }, [&t](float s) { t.SetLocalScale(s); }, t.LocalScale().x * 1.1f,
                    0.25f)
                .SetLoops(-1, TweenLoop::Yoyo)
                .SetDelay(2.0f)
                .SetTarget(&t)
                .SetLink(button->AliveToken())
                .OnStart([button] { button->SetActive(true); });
        }
    }

    StartRoutine(FreezeLayout(upgradeUIObjectHLG));
}

// Switches off the displays of the other cars. An index that matches no display leaves none of
// them on.
void MenuController::SetActualCar() {
    for (int i = 0; i < int(carUIObjects.size()); ++i) {
        CarUIObject* car = carUIObjects[size_t(i)];
        if (!car) continue;
        if (i == GameData::ActualCarIndex()) car->SetCarUIObject();
        else car->Object().SetActive(false);
    }
}

void MenuController::SetUpgradePanels() {
    for (UpgradeUIObject* button : upgradeUIObjects)
        if (button) button->SetUpgradeUIObject(false);
}

void MenuController::SetStageName() {
    if (!stageText) return;
    stageText->SetText(TextManager::stageText + " " + std::to_string(GameData::ActualLevelId()) + "-" +
                       std::to_string(GameData::ActualSectionId()));
}

void MenuController::UpdateCoinText() {
    if (coinText) coinText->SetText(CoinText(CoinManager::Coins()));
    SetUpgradesPriceColor();
}

void MenuController::SetUpgradesPriceColor() {
    for (UpgradeUIObject* button : upgradeUIObjects)
        if (button) button->SetUpgradePriceColor();
}

bool MenuController::IsUpgradeWindowShown() const { return Shown(upgradeInfoWindow); }

bool MenuController::WindowOrPlayButtonMoving() const {
    const TweenService& tweens = TweenService::Instance();
    // The move helpers set the moved rect as their tween's target, so asking for the rect finds
    // their slides. A missing part counts as standing still.
    return (upgradeInfoWindow && tweens.IsTweening(upgradeInfoWindow)) || (playButton && tweens.IsTweening(playButton));
}

// A press has three outcomes: with the window closed it opens it and sends the map and play
// buttons away; on the upgrade already shown it closes the window and brings the buttons back; on
// another upgrade it changes the contents in place. prevUgradeIdx holds the upgrade the window was
// last filled for, which is how the second case is told from the third. The 0.45 s delay holds
// back what comes in while the other part is leaving.
void MenuController::UpgradeUIObjPressed(int upgradeIdx) {
    actualUpgradeIdx = upgradeIdx;
    if (!IsUpgradeWindowShown()) {
        prevUgradeIdx = upgradeIdx;
        SetUpgradeWindow(upgradeIdx);
        MapAndPlayButtonsOut(0.0f);
        UpgradeInfoWindowIn(0.45f);
    } else if (upgradeIdx == prevUgradeIdx) {
        UpgradeInfoWindowOut(0.0f);
        MapAndPlayButtonsIn(0.45f);
    } else {
        SetUpgradeWindow(upgradeIdx);
        // The window stays open, so the button of the upgrade shown before has to be deactivated
        // here; the one just pressed is left alone.
        for (UpgradeUIObject* button : upgradeUIObjects)
            if (button && button->upgradeIndex != upgradeIdx) button->DeactivateUpgrade();
        prevUgradeIdx = upgradeIdx;
    }
}

void MenuController::SetUpgradeWindowText() {
    // An index outside the known kinds leaves the old texts standing.
    if (upgradeIndex < 0 || upgradeIndex >= kCarUpgradeKinds) return;
    if (upgradeWindowHeaderText) upgradeWindowHeaderText->SetText(TextManager::upgradeNameTexts[size_t(upgradeIndex)]);
    if (upgradeWindowInfoText) upgradeWindowInfoText->SetText(TextManager::upgradeInfoTexts[size_t(upgradeIndex)]);
}

// Starts from the state of a fully upgraded part, the "max" label on an unusable button, and
// replaces it only if a further level can be bought. It also stores the price in
// actualUpgradePrice, the amount BuyUpgrade takes.
void MenuController::RefreshBuyButton() {
    const int car = GameData::ActualCarIndex();
    bool usable = false;
    std::string label = TextManager::maxText;
    if (GameData::CanUpgradeCar(car, upgradeIndex)) {
        actualUpgradePrice = GameData::GetUpgradePrice(car, upgradeIndex);
        // The window has room for the plain number.
        label = TextManager::FormatCoins(actualUpgradePrice, false);
        usable = CoinManager::IsEnoughtCoinsToBuy(actualUpgradePrice);
    }
    if (upgradeWindowBtnText) {
        upgradeWindowBtnText->SetText(label);
        upgradeWindowBtnText->SetAlpha(usable ? 1.0f : UpgradeUIObject::kDimmedAlpha);
    }
    if (upgradeWindowBuyButton) upgradeWindowBuyButton->SetInteractable(usable);
}

void MenuController::SetUpgradeWindow(int upgradeIdx) {
    upgradeIndex = upgradeIdx;
    SetUpgradeWindowText();
    RefreshBuyButton();
}

// Expects RefreshBuyButton to have run for the upgrade on show: that sets the price paid here and
// leaves the button usable only when the coins cover it. The purchase is stored first, and the
// window, the upgrade's button and the coin text are then refreshed from the new state.
void MenuController::BuyUpgrade() {
    const int car = GameData::ActualCarIndex();
    if (musicController) musicController->PlayKatchingSound();
    {
        // Coins and level change as one: a kill cannot take the coins without the level.
        auto purchase = GameData::WriteTogether();
        CoinManager::Buy(actualUpgradePrice);
        GameData::IncreaseCarUpdateLevel(car, actualUpgradeIdx);
        // Written only while the key does not exist, so a later turbo level leaves a value already
        // stored there, true or false, as it is.
        if (actualUpgradeIdx == UpgradeIndex(CarUpgrades::Turbo) &&
            !GameData::Store().HasKey(SaveKeys::kShowTurboTutorial))
            PrefsCodec::WriteBool(GameData::Store(), SaveKeys::kShowTurboTutorial, true);
    }
    // Level and coins have both changed, so the label, the price and whether the next level can be
    // paid for are worked out anew.
    RefreshBuyButton();
    if (actualUpgradeIdx >= 0 && actualUpgradeIdx < kCarUpgradeKinds)
        if (UpgradeUIObject* button = upgradeUIObjects[size_t(actualUpgradeIdx)]) {
            button->SetUpgradeUIObject(true);
            button->BuyAnimation();
        }
    UpdateCoinText();

    if (GameData::ShowTutorial()) {
        // Pressing the upgrade already on show is what closes the window, so one purchase is
        // enough to get through this step of the tutorial.
        UpgradeUIObjPressed(prevUgradeIdx);
        if (prevUgradeIdx >= 0 && prevUgradeIdx < kCarUpgradeKinds && upgradeUIObjects[size_t(prevUgradeIdx)])
            upgradeUIObjects[size_t(prevUgradeIdx)]->DeactivateUpgrade();
        canClickOnPlay = true;
        Show(buyButtonTutorialArrowsParenth, false);
    }

    // Read after the purchase, so level 1 means that the part is new on the car: turbo and gun
    // drop in at level 1, and their later levels only make the car dip.
    const int level = GameData::GetCarUpgradeLevel(car, prevUgradeIdx);
    switch (static_cast<CarUpgrades>(prevUgradeIdx)) {
        case CarUpgrades::Turbo: (level == 1 ? animateTurbo : animateCardown) = true; break;
        case CarUpgrades::Gun: (level == 1 ? animateGun : animateCardown) = true; break;
        case CarUpgrades::Armor:
            animateArmore = true;
            // Counts the levels bought while the window is open: after two purchases AnimateArmor
            // gets 2 and drops both plates together.
            ++numberOfUpgradeBought;
            break;
        case CarUpgrades::Wheel: animateWheels = true; break;
        default: animateCardown = true; break;
    }
    // A part that drops in bounces the car by itself.
    if (animateTurbo || animateWheels || animateArmore || animateGun) animateCardown = false;
}

void MenuController::UpgradeInfoWindowIn(float delay) {
    MoveTransformInTween({0.0f, kWindowInY}, upgradeInfoWindow, delay);
    if (GameData::ShowTutorial()) Show(buyButtonTutorialArrowsParenth, true);
}

void MenuController::UpgradeInfoWindowOut(float delay) {
    MoveTransformOutTween({0.0f, kWindowOutY}, upgradeInfoWindow, delay);
    const int car = GameData::ActualCarIndex();
    CarUIObject* display = car >= 0 && car < int(carUIObjects.size()) ? carUIObjects[size_t(car)] : nullptr;
    // The car's animations wait 0.7 s longer than the window's slide, so with a delay of 0.45 s
    // they would start after 1.15 s.
    const float d = delay + 0.7f;
    if (animateTurbo && display) display->AnimateTurbo(d);
    if (animateWheels && display) display->AnimateWheels(d);
    if (animateArmore && display)
        display->AnimateArmor(GameData::GetCarUpgradeLevel(car, UpgradeIndex(CarUpgrades::Armor)),
                              numberOfUpgradeBought, d);
    if (animateGun && display) display->AnimateGun(d);
    if (animateCardown && display) display->CarDownAnimation(d);
    // Cleared even when there is no display to animate, so that closing the window again without a
    // purchase plays nothing.
    animateTurbo = animateWheels = animateArmore = animateGun = animateCardown = false;
    numberOfUpgradeBought = 0;
}

void MenuController::MapAndPlayButtonsIn(float delay) {
    // Only y changes: each button keeps the x it has, so one loop serves both.
    for (RectTransform* button : {playButton, mapButton})
        if (button) MoveTransformInTween({button->AnchoredPosition().x, kButtonsInY}, button, delay);
    if (GameData::ShowTutorial()) Show(playButtonTutorialArrowsParenth, true);
}

void MenuController::MapAndPlayButtonsOut(float delay) {
    for (RectTransform* button : {playButton, mapButton})
        if (button) MoveTransformOutTween({button->AnchoredPosition().x, kButtonsOutY}, button, delay);
}

// Closes at most one window per call: the first one that is shown and not moving, in the order
// controls, settings, upgrade, quit, game finished. A window in mid-slide is passed over, so a
// second press does not start another slide on it.
void MenuController::CloseActualWindow() {
    if (musicController) musicController->PlayClickSound();
    // The controls page goes back to the settings it came from.
    if (Shown(controlsWindow) && !TweenService::Instance().IsTweening(controlsWindow)) {
        ControlsWindowOut();
        return;
    }
    if (Shown(settingsWindow) && !TweenService::Instance().IsTweening(settingsWindow)) {
        MoveTransformOutTween({0.0f, kWindowOutY}, settingsWindow, 0.0f);
        FadeOutImage(windowFader, 0.0f, 0.0f);
        return;
    }
    if (IsUpgradeWindowShown() && canCloseBuyWindow && !TweenService::Instance().IsTweening(upgradeInfoWindow)) {
        // Handing over the upgrade on show counts as a second press on it, which slides the window
        // out and brings the map and play buttons back. The index is kept in a local for
        // deactivating the button afterwards.
        const int shown = prevUgradeIdx;
        UpgradeUIObjPressed(shown);
        if (shown >= 0 && shown < kCarUpgradeKinds && upgradeUIObjects[size_t(shown)])
            upgradeUIObjects[size_t(shown)]->DeactivateUpgrade();
        return;
    }
    if (Shown(quitWindow) && !TweenService::Instance().IsTweening(quitWindow)) {
        QuitWindowOut();
        return;
    }
    if (Shown(gameFinishedWindow) && !TweenService::Instance().IsTweening(gameFinishedWindow)) GameFinishedWindowOut();
}

void MenuController::MapIn() {
    if (GameData::ShowTutorial()) return;
    SwitchMap(true);
}

void MenuController::MapOut() { SwitchMap(false); }

void MenuController::SwitchMap(bool on) {
    // One switch at a time: a second tap during the fade is ignored.
    if (menuFader && TweenService::Instance().IsTweening(menuFader)) return;
    if (musicController) musicController->PlayClickSound();
    MapController* map = mapController;
    // Runs when the fader has reached full alpha, so the change between map and garage happens
    // behind it; the fader starts to clear kFadeSeconds later. Without a fader the map is switched
    // at once.
    auto swap = [this, map, on] {
        if (map) map->SetMap(on);
        FadeOutImage(menuFader, 0.0f, kFadeSeconds);
    };
    if (!menuFader) {
        if (map) map->SetMap(on);
        return;
    }
    FadeInImage(menuFader, 1.0f, 0.0f, swap);
}

// Dims with menuFader, the image SwitchMap fades too, so a map switch is ignored while this
// dimming comes in.
void MenuController::GameFinishedWindowIn() {
    MoveTransformInTween({0.0f, 0.0f}, gameFinishedWindow, 0.0f);
    FadeInImage(menuFader, kDimAlpha, 0.0f);
}

void MenuController::GameFinishedWindowOut() {
    MoveTransformOutTween({0.0f, kGameFinishedOutY}, gameFinishedWindow, 0.0f);
    MapController* map = mapController;
    // The garage button is made usable once the dimming is gone.
    FadeOutImage(menuFader, 0.0f, 0.0f, [map] {
        if (map) map->SetGarageButtonInteractableState(true);
    });
}

void MenuController::QuitWindowIn() {
    MoveTransformInTween({0.0f, 0.0f}, quitWindow, 0.0f);
    FadeInImage(windowFader, kDimAlpha, 0.0f);
}

void MenuController::QuitWindowOut() {
    MoveTransformOutTween({0.0f, kWindowOutY}, quitWindow, 0.0f);
    FadeOutImage(windowFader, 0.0f, 0.0f);
}

// Everything is stored as it changes: nothing is left to write.
void MenuController::QuitGame() { Device::RequestQuit(); }

bool MenuController::IsAnyWindowShown() const {
    return Shown(quitWindow) || Shown(settingsWindow) || Shown(controlsWindow) || IsUpgradeWindowShown() ||
           Shown(gameFinishedWindow);
}

// Does nothing while a window is up; closing that one is the work of CloseActualWindow.
void MenuController::BackPressed() {
    if (!IsAnyWindowShown()) QuitWindowIn();
}

void MenuController::PlayButtonPressed() {
    if (!canClickOnPlay) return;
    // One run per press: the fade below must not be started twice.
    canClickOnPlay = false;
    // Has to come before the fade into the run, which belongs to this scene and would be killed
    // with the rest.
    TweenService::Instance().KillScene(OwnerScene());
    if (musicController) {
        musicController->PlayClickSound();
        musicController->StopBackgroundMusic();
    }
    MenuMusicController* music = musicController;
    // Ends the audio tweens only here, just before the run starts, so one started by the calls
    // above can play on during the fade.
    auto startRun = [music, play = playGame] {
        if (music) music->KillAllAudioTween();
        if (play) play();
    };
    if (topFader) {
        // The fade out from Start may have been killed halfway; setting the alpha to 0 makes the
        // fade in begin from clear in every case.
        topFader->SetAlpha(0.0f);
        FadeInImage(topFader, 1.0f, 0.0f, startRun);
    }
    if (GameData::ShowTutorial()) {
        // Pressing play ends the tutorial: with the stored flag off, Start no longer sets it up.
        GameData::SetShowTutorial(false);
        Show(playButtonTutorialArrowsParenth, false);
    }
    // Without a fader there is no fade to wait for, and the run starts only after the tutorial
    // flag has been stored.
    if (!topFader) startRun();
}

void MenuController::TutorialLevelImgOut(float delay) {
    // Once the picture is gone, a further call has nothing to do.
    if (!tutorialLevelFinishedImg || !tutorialLevelFinishedImg->ActiveInHierarchy()) return;
    if (tutorialGarageBtn) {
        // The picture stays active through the delay and the fade, so the check above would still
        // let a second press through; the button is therefore disabled and its listener removed.
        tutorialGarageBtn->SetInteractable(false);
        tutorialGarageBtn->RemoveAllListeners();
        Transform& t = tutorialGarageBtn->GetTransform();
        // The endless pulse writes the same scale, so it has to end before the shrinking starts.
        TweenService::Instance().Kill(&t);
        TweenService::Instance()
            .To([&t] { return t.LocalScale().x; }, [&t](float s) { t.SetLocalScale(s); }, 0.0f, 0.25f)
            .SetTarget(&t)
            .SetLink(tutorialGarageBtn->AliveToken());
    }
    GameObject* picture = tutorialLevelFinishedImg;
    // The picture is switched off when the fader has reached full alpha, and the garage comes into
    // view as the fader clears. Without a fader it goes at once, with no delay.
    if (topFader)
        FadeInImage(topFader, 1.0f, delay, [this, picture] {
            picture->SetActive(false);
            FadeOutImage(topFader, 0.0f, kFadeSeconds);
        });
    else picture->SetActive(false);
    GameData::SetIntro(false);
}

void MenuController::InitSettingsWindow() {
    const bool music = GameData::IsMusicEnabled(), sound = GameData::IsSoundsEnabled();
    Show(musicDisGO, !music);
    Show(soundDisGO, !sound);
    // Sprite 0 is the look for on and 1 the look for off, for both switches.
    if (musicBtnBg) musicBtnBg->SetSprite(musicSoundBgSprites[music ? 0 : 1]);
    if (soundBtnBg) soundBtnBg->SetSprite(musicSoundBgSprites[sound ? 0 : 1]);
    if (gameNameText) gameNameText->SetText(Device::ApplicationName());
    if (versionText) versionText->SetText(Device::ApplicationVersion());
    if (languageImg && TextManager::languageIdx >= 0 && TextManager::languageIdx < int(languageSprites.size()))
        languageImg->SetSprite(languageSprites[size_t(TextManager::languageIdx)]);
}

void MenuController::SettingsWindowIn() {
    if (musicController) musicController->PlayClickSound();
    MoveTransformInTween({0.0f, 0.0f}, settingsWindow, 0.0f);
    FadeInImage(windowFader, kDimAlpha, 0.0f);
}

// The dimming behind stays: the page slides in where the settings were.
void MenuController::ControlsWindowIn() {
    // While the settings are still sliding the page does not open, or two tweens would move the
    // settings window at the same time.
    if (!controlsWindow || TweenService::Instance().IsTweening(settingsWindow)) return;
    if (musicController) musicController->PlayClickSound();
    MoveTransformOutTween({0.0f, kWindowOutY}, settingsWindow, 0.0f);
    // The delay equals the length of one slide, so the page starts in when the settings have left.
    // ControlsWindowOut does the same the other way round.
    MoveTransformInTween({0.0f, 0.0f}, controlsWindow, kSlideSeconds);
}

void MenuController::ControlsWindowOut() {
    // A cell still waiting for its key takes none while the page slides away.
    Input::Instance().CancelListening();
    MoveTransformOutTween({0.0f, kWindowOutY}, controlsWindow, 0.0f);
    MoveTransformInTween({0.0f, 0.0f}, settingsWindow, kSlideSeconds);
}

void MenuController::MusicButtonPressed() {
    if (musicController) musicController->PlayClickSound();
    GameData::EnableMusic(!GameData::IsMusicEnabled());
    const bool on = GameData::IsMusicEnabled();
    if (musicBtnBg) musicBtnBg->SetSprite(musicSoundBgSprites[on ? 0 : 1]);
    if (musicController) {
        if (on) musicController->PlayBackgroundMusic();
        else musicController->StopBackgroundMusic();
    }
    Show(musicDisGO, !on);
}

void MenuController::SoundButtonPressed() {
    // Switched first: the click is heard only when the sounds have just come on.
    GameData::EnableSounds(!GameData::IsSoundsEnabled());
    if (musicController) musicController->PlayClickSound();
    const bool on = GameData::IsSoundsEnabled();
    if (soundBtnBg) soundBtnBg->SetSprite(musicSoundBgSprites[on ? 0 : 1]);
    Show(soundDisGO, !on);
}

void MenuController::RollLanguageRight() {
    if (musicController) musicController->PlayClickSound();
    // Language indices run from 0 to 6: after 6 comes 0 again, and RollLanguageLeft goes from 0 to
    // 6.
    TextManager::languageIdx = TextManager::languageIdx > 5 ? 0 : TextManager::languageIdx + 1;
    ApplyLanguage();
}

void MenuController::RollLanguageLeft() {
    if (musicController) musicController->PlayClickSound();
    TextManager::languageIdx = TextManager::languageIdx < 1 ? 6 : TextManager::languageIdx - 1;
    ApplyLanguage();
}

void MenuController::ApplyLanguage() {
    if (languageImg) languageImg->SetSprite(languageSprites[size_t(TextManager::languageIdx)]);
    TextManager::SaveLanguageIdx();
    TextManager::ChangeLanguage(TextManager::languageIdx);
    // Each text is filled from the string its field points to, so ChangeLanguage has to come
    // first. The stage name and the upgrade window's texts depend on the current state too, and
    // are set again by their own methods below.
    for (auto& [text, field] : languageTexts)
        if (text && field) text->SetText(*field);
    SetStageName();
    if (IsUpgradeWindowShown()) {
        SetUpgradeWindowText();
        RefreshBuyButton();  // its "max" text is in the old language too
    }
}

// Slides a rect in with OutBack, which runs a little past the goal and settles back. The object is
// switched on when the slide starts, so a window with a delay stays hidden until then. The rect is
// the tween's target, which is what the IsTweening checks in this class look for.
void MenuController::MoveTransformInTween(Vec2 moveTo, RectTransform* rect, float delay) {
    if (!rect) return;
    TweenService::Instance()
        .To([rect] { return rect->AnchoredPosition(); }, [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, moveTo,
            kSlideSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(delay)
        .SetTarget(rect)
        .SetLink(rect->AliveToken())
        .OnStart([rect] { rect->Object().SetActive(true); });
}

// The mirror of the way in: InBack draws back a little before leaving, and the object is switched
// off only when the slide has ended.
void MenuController::MoveTransformOutTween(Vec2 moveTo, RectTransform* rect, float delay) {
    if (!rect) return;
    TweenService::Instance()
        .To([rect] { return rect->AnchoredPosition(); }, [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, moveTo,
            kSlideSeconds)
        .SetEase(Ease::InBack)
        .SetDelay(delay)
        .SetTarget(rect)
        .SetLink(rect->AliveToken())
        .OnComplete([rect] { rect->Object().SetActive(false); });
}

// Without an image nothing happens and onTweenEnd is not called, so callers that depend on it,
// such as SwitchMap and PlayButtonPressed, deal with a missing fader themselves. The fade starts
// from whatever alpha the image has.
void MenuController::FadeInImage(UIImage* image, float alpha, float delay, std::function<void()> onTweenEnd) {
    if (!image) return;
    TweenService::Instance()
        .To([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, alpha, kFadeSeconds)
        .SetDelay(delay)
        .SetTarget(image)
        .SetLink(image->AliveToken())
        .OnStart([image] { image->Object().SetActive(true); })
        .OnComplete([end = std::move(onTweenEnd)] {
            if (end) end();
        });
}

// onTweenEnd runs first and the image is switched off right after it, whatever alpha was asked
// for. A callback must therefore not count on this image staying on.
void MenuController::FadeOutImage(UIImage* image, float alpha, float delay, std::function<void()> onTweenEnd) {
    if (!image) return;
    TweenService::Instance()
        .To([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, alpha, kFadeSeconds)
        .SetDelay(delay)
        .SetTarget(image)
        .SetLink(image->AliveToken())
        .OnComplete([image, end = std::move(onTweenEnd)] {
            if (end) end();
            image->Object().SetActive(false);
        });
}

}  // namespace hh
