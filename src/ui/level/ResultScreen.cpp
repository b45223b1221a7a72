/*
 * Shows a finished run's figures and pays its coins. Control runs as a chain of completions:
 * SetResultScreen zeroes the rows and works out the differences, a fade dims the stage,
 * ResultScreenIn slides the panel up, and AnimateResultScreen computes the coins, starts the
 * count-ups and pays. The results are kept in members so that a skip can kill the tweens and write
 * the same end values. The order matters because AnimateResultScreen rescales
 * RunResults::averageSpeed in place, after SetResultScreen has read it unscaled.
 */
#include "ui/level/ResultScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/LevelMusicController.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "core/RunResults.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"
#include "ui/level/DistanceBar.h"
#include "ui/level/PauseWindow.h"
#include "ui/level/RunExits.h"
#include "ui/level/ScreenTweens.h"
#include "ui/level/WarningTexts.h"

namespace hh {

// Gives 0 without a distance bar, so callers test for a positive length before dividing by it.
float ResultScreen::SectionLength() const { return distanceBar ? distanceBar->sectionLength : 0.0f; }

// Calling an empty std::function throws, so the link and the function are both tested before it is
// asked.
bool ResultScreen::RetryOffered() const { return exits && exits->retryOffered && exits->retryOffered(); }

void ResultScreen::ShowRunLost() {
    SetResultScreen();
    if (resScrn_headerText)
        resScrn_headerText->SetText(TextManager::stageText + " " + std::to_string(GameData::ActualLevelId()) + "-" +
                                    std::to_string(GameData::ActualSectionId()));
    // The fade's completion brings the panel in, 1.0 + 0.4 = 1.4 s after this call.
    if (fader) ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(0.75f), 1.0f, [this] { ResultScreenIn(); });
}

void ResultScreen::ShowSectionFinished(float delay) {
    SetResultScreen();
    if (resScrn_headerText) resScrn_headerText->SetText(TextManager::stageCompletedText);
    if (fader) ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(0.75f), delay, [this] { ResultScreenIn(); });
}

// NaN is the one value unequal to itself and gives "0". 12.9 gives "12", and -0.7 gives "0"
// because the cast drops the sign of the zero.
std::string ResultScreen::Whole(float value) {
    // Truncated toward zero; a value outside the int range is held at its end.
    if (!(value == value)) return "0";
    // The clamp works in double, which holds 2147483647 exactly; as a float that bound would round
    // up to 2147483648, too large for the cast.
    const double v = std::trunc(static_cast<double>(value));
    const double held = std::clamp(v, -2147483648.0, 2147483647.0);
    return std::to_string(static_cast<int32_t>(held));
}

namespace {
// The prefix carries only a plus sign, since a minus comes with the number: "+" and 12.7 give "+12
// m", an empty prefix and -12.7 give "-12 m".
std::string Metres(const std::string& prefix, float v) { return prefix + ResultScreen::Whole(v) + " m"; }
std::string Kmh(const std::string& prefix, float v) { return prefix + ResultScreen::Whole(v) + " km/h"; }
std::string Coins(float v) { return ResultScreen::Whole(v) + TextManager::coinTag; }
void SetText(UIText* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void ResultScreen::SetResultScreen() {
    // The marker's x is the best distance scaled to the bar's width: at width 600, section length
    // 1500 and a best of 500 it stands at 600 / 1500 * 500 = 200.
    const float wr = resScrn_distanceBar && resScrn_distanceBar->Rect() ? resScrn_distanceBar->Rect()->Size().x : 0.0f;
    if (resScrn_bestDistanceMarker && SectionLength() > 0.0f)
        resScrn_bestDistanceMarker->SetAnchoredPosition({wr / SectionLength() * RunResults::bestDistance, 0.0f});
    if (resScrn_distanceBar) resScrn_distanceBar->SetFillAmount(0.0f);
    SetText(resScrn_distanceText, "0 m");
    for (UIText* t : {resScrn_distanceCoinsText, resScrn_zombiesHitCoinsText, resScrn_averageSpeedCoinsText,
                      resScrn_totalCoinsText})
        SetText(t, "0" + TextManager::coinTag);
    SetText(resScrn_zombiesHitText, "0");
    // Rows that have not started counting show their zero, the speed row too.
    SetText(resScrn_averageSpeedText, Kmh("", 0.0f));
    distanceDiff = RunResults::distance - RunResults::bestDistance;
    zombiesHitDiff = static_cast<float>(RunResults::zombiesHit - RunResults::mostZombiesHit);
    // Scaled by the same 2.2 that AnimateResultScreen later applies to the average itself, so the
    // two rows agree: 20 against a best of 18 gives 4.4, shown as "+4 km/h".
    avgSpeedDiff = (RunResults::averageSpeed - RunResults::bestAverageSpeed) * 2.2f;
    // Sets the prefix for a gain but does not clear it otherwise, so it relies on the prefix
    // starting out empty.
    auto colour = [this](UIText* text, float diff, std::string& prefix) {
        if (diff > 0.0f) prefix = "+";
        if (text) text->SetColor(diff < 0.0f ? negativeColor : diff > 0.0f ? positiveColor : neutralColor);
    };
    colour(resScrn_distanceDiffText, distanceDiff, distDiffPrefix);
    colour(resScrn_zombiesHitDiffText, zombiesHitDiff, zombiesHitPrefix);
    colour(resScrn_averageSpeedDiffText, avgSpeedDiff, avgSpeedPrefix);
    if (resScrn_retryButton) resScrn_retryButton->Object().SetActive(RetryOffered());
}

void ResultScreen::ResultScreenIn() {
    // Must come before the slide below, which the kill would otherwise end too, and with it the
    // count-up that the slide's completion starts.
    TweenService::Instance().KillScene(OwnerScene());
    if (warnings) warnings->HideAll();
    if (!resultScreenWindow) return;
    resultScreenWindow->Object().SetActive(true);
    if (resultScreenSkipGO) resultScreenSkipGO->SetActive(true);
    ScreenTweens::Slide(resultScreenWindow, 0.0f, 0.35f, 0.0f, [this] { AnimateResultScreen(); });
}

// One count is shared by the coin rows and goes up once per tween update, so the sound plays on
// each tenth update and not per coin. The test for a positive IterationMod keeps the modulo from
// dividing by zero.
void ResultScreen::CoinTick() {
    ++coinIteration;
    if (IterationMod > 0 && coinIteration % IterationMod == 0)
        if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayCoinSound();
}

// A missing text still gets its tween, and `done` still runs; the total row depends on that to
// unlock the buttons. The tween is linked to this screen because its callback captures `this`.
void ResultScreen::CountUp(UIText* text, float target, float delay, float duration,
                           std::function<std::string(float)> format, bool coins, std::function<void()> done) {
    TweenService::Instance()
        .FromTo(0.0f, target, duration,
                [this, text, format, coins](float v) {
                    SetText(text, format(v));
                    if (coins) CoinTick();
                })
        .SetDelay(delay)
        .SetLink(AliveToken())
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void ResultScreen::AnimateResultScreen() {
    const float wr = resScrn_distanceBar && resScrn_distanceBar->Rect() ? resScrn_distanceBar->Rect()->Size().x : 0.0f;
    // The width cancels out, leaving distance / section length: 750 of 1500 gives 0.5. As f is
    // also the time unit, the rows then start at 0.5, 1.0 and 1.5 s and the total runs from 2.0 to
    // 2.75 s. Without a bar or a length f is 0, and so are the delays and durations.
    const float f = wr > 0.0f && SectionLength() > 0.0f ? (wr / SectionLength() * RunResults::distance) / wr : 0.0f;
    distBarfillAmount = f;
    if (UIImage* bar = resScrn_distanceBar)
        TweenService::Instance()
            .FromTo(0.0f, f, f, [bar](float v) { bar->SetFillAmount(v); })
            .SetLink(bar->AliveToken());

    const bool tutorial = GameData::ShowTutorial();
    // A run on a stand-in section pays nothing.
    const float carFactor = RunResults::runCounts ? CoinManager::CarCoinsCoef(RunResults::carIndex) : 0.0f;
    // The coins are cut to a whole number before the tutorial share is taken and again after it:
    // 101 coins become 35.35 and then 35. The zombie and speed rows do the same with their own
    // shares.
    distanceCoins = static_cast<int>(RunResults::distance * CoinManager::distanceCoinUnit * carFactor);
    if (tutorial) distanceCoins = static_cast<int>(static_cast<float>(distanceCoins) * 0.35f);
    CountUp(
        resScrn_distanceText, RunResults::distance, f, f, [](float v) { return Metres("", v); }, false);
    CountUp(
        resScrn_distanceDiffText, distanceDiff, f, f, [this](float v) { return Metres(distDiffPrefix, v); }, false);
    CountUp(resScrn_distanceCoinsText, static_cast<float>(distanceCoins), f, f, Coins, true);
    coinIteration = 0;
    IterationMod = 10;

    zombieCoins = static_cast<int>(carFactor * static_cast<float>(RunResults::zombieCoins));
    if (tutorial) zombieCoins = static_cast<int>(static_cast<float>(zombieCoins) * 0.3f);
    CountUp(
        resScrn_zombiesHitText, static_cast<float>(RunResults::zombiesHit), 2 * f, f, [](float v) { return Whole(v); },
        false);
    CountUp(
        resScrn_zombiesHitDiffText, zombiesHitDiff, 2 * f, f, [this](float v) { return zombiesHitPrefix + Whole(v); },
        false);
    CountUp(resScrn_zombiesHitCoinsText, static_cast<float>(zombieCoins), 2 * f, f, Coins, true);

    // Changes the shared result itself, and WriteFinalFigures later reads it already scaled. A
    // second pass through this method would scale it again, 20 to 44 and then to 96.8, so it must
    // run once per run.
    RunResults::averageSpeed *= 2.2f;
    const float shownSpeed = RunResults::averageSpeed;
    averageSpeedCoins = static_cast<int>(shownSpeed * CoinManager::averageSpeedCoinUnit * carFactor);
    if (tutorial) averageSpeedCoins = static_cast<int>(static_cast<float>(averageSpeedCoins) * 0.6f);
    CountUp(
        resScrn_averageSpeedText, shownSpeed, 3 * f, f, [](float v) { return Kmh("", v); }, false);
    CountUp(
        resScrn_averageSpeedDiffText, avgSpeedDiff, 3 * f, f, [this](float v) { return Kmh(avgSpeedPrefix, v); },
        false);
    CountUp(resScrn_averageSpeedCoinsText, static_cast<float>(averageSpeedCoins), 3 * f, f, Coins, true);

    // Adds the rows after they were cut to whole coins, so the total matches what the rows show.
    totalCoins = distanceCoins + zombieCoins + averageSpeedCoins;
    CountUp(resScrn_totalCoinsText, static_cast<float>(totalCoins), 4 * f, 1.5f * f, Coins, true, [this] {
        GarageButtonReady();
        if (resultScreenSkipGO) resultScreenSkipGO->SetActive(false);
    });
    // Paid here and not when the total has counted up, so a skip or a retry during the animation
    // does not lose the coins.
    CoinManager::AddCoins(totalCoins);
    // Set last, once the members that WriteFinalFigures reads are filled; until then, as during
    // the slide-in, a skip does nothing.
    canSkip = true;
}

void ResultScreen::GarageButtonReady() {
    if (resScrn_garageButtonText) resScrn_garageButtonText->SetAlpha(1.0f);
    if (resScrn_garageButton) resScrn_garageButton->SetInteractable(true);
    if (resScrn_retryButton) resScrn_retryButton->SetInteractable(true);
    if (resScrn_retryButtonText) resScrn_retryButtonText->SetAlpha(1.0f);
}

void ResultScreen::RetryFromResultScreen() {
    // Asked again at the press, because the button's visibility was settled earlier, in
    // SetResultScreen.
    if (!RetryOffered()) return;
    if (exits && exits->restart) exits->restart();
}

// Uses the same formatters and members as the count-ups, so a skipped animation ends on the same
// texts as one that ran out.
void ResultScreen::WriteFinalFigures() {
    if (resScrn_distanceBar) resScrn_distanceBar->SetFillAmount(distBarfillAmount);
    SetText(resScrn_distanceText, Metres("", RunResults::distance));
    SetText(resScrn_distanceDiffText, Metres(distDiffPrefix, distanceDiff));
    SetText(resScrn_distanceCoinsText, Coins(static_cast<float>(distanceCoins)));
    SetText(resScrn_zombiesHitText, Whole(static_cast<float>(RunResults::zombiesHit)));
    SetText(resScrn_zombiesHitDiffText, zombiesHitPrefix + Whole(zombiesHitDiff));
    SetText(resScrn_zombiesHitCoinsText, Coins(static_cast<float>(zombieCoins)));
    SetText(resScrn_averageSpeedText, Kmh("", RunResults::averageSpeed));
    SetText(resScrn_averageSpeedDiffText, Kmh(avgSpeedPrefix, avgSpeedDiff));
    SetText(resScrn_averageSpeedCoinsText, Coins(static_cast<float>(averageSpeedCoins)));
    SetText(resScrn_totalCoinsText, Coins(static_cast<float>(totalCoins)));
}

void ResultScreen::SkipResultScreenAnimation() {
    if (!canSkip) return;
    GarageButtonReady();
    // The kill must precede the writing, or a running count-up would overwrite the final figures.
    // It also drops the total row's completion, which is why this method unlocks the buttons and
    // hides the skip object itself.
    TweenService::Instance().KillScene(OwnerScene());
    WriteFinalFigures();
    if (resultScreenSkipGO) resultScreenSkipGO->SetActive(false);
}

void ResultScreen::BackToGarageFromResultScreen() {
    TweenService::Instance().KillScene(OwnerScene());
    if (LevelMusicController* music = LevelMusicController::Instance()) {
        music->PlayClickSound();
        music->StopBackgroundMusic();
    }
    GarageButtonReady();
    RectTransform* result = resultScreenWindow;
    ScreenTweens::Slide(result, PauseWindow::kHiddenY, 0.35f, 0.0f, [result] {
        if (result) result->Object().SetActive(false);
        Time::SetTimeScale(1.0f);
    });
    // The callback holds its own copy of the exit, empty when there are no exits, and runs at 0.25
    // + 0.4 = 0.65 s, after the slide has restored the time scale.
    if (fader)
        ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(1.0f), 0.25f,
                             [toGarage = exits ? exits->toGarage : nullptr] {
                                 if (toGarage) toGarage();
                             });
}

}  // namespace hh
