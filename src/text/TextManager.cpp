/*
 * Keeps the upper-cased interface texts in class-wide fields and refills them whenever the
 * language is set. InitLanguage chooses the language, has LocalizationManager load the table for
 * it and fills the fields; ChangeLanguage does the last two steps for a given index. Both end in
 * LoadTexts, which raises the version and then runs the listeners, so a listener finds the fields
 * complete. The store, the version and the listener list are process-wide and unlocked, so calls
 * belong on one thread.
 */
#include "text/TextManager.h"

#include <utility>
#include <vector>

#include "platform/os/Log.h"
#include "platform/store/SettingsStore.h"
#include "text/LString.h"
#include "text/LocalizationManager.h"
#include "text/TextCase.h"

namespace hh {
namespace {
// Borrowed from the caller of InitLanguage, not owned; while it is null, SaveLanguageIdx logs a
// warning and stores nothing.
SettingsStore* g_store = nullptr;
// Reset does not set this back, so a version remembered before a load differs after it even with a
// Reset in between.
uint64_t g_version = 0;
int g_nextListenerId = 1;
std::vector<std::pair<int, std::function<void()>>> g_listeners;
}  // namespace

void TextManager::InitLanguage(SettingsStore& store) {
    g_store = &store;
    LocalizationManager& table = LocalizationManager::i();
    const std::string& override = LocalizationManager::LanguageOverride();
    bool stored = store.HasKey(LanguageIdxKey);
    int32_t storedIdx = stored ? store.GetInt(LanguageIdxKey, -1) : -1;
    // An index outside the range would read past the end of languages below, so it counts as not
    // stored. The value in the store is left as it is.
    if (stored && (storedIdx < 0 || storedIdx >= LanguageCount)) {
        Log::Warn(std::string("Settings: \"") + LanguageIdxKey +
                  "\" holds no language index 0 to 6; the device language is used");
        stored = false;
    }

    if (!override.empty()) {
        // One run only: nothing is stored, the stored choice stays for the next start.
        table.init(override);
        languageIdx = GetLanguageIndex(override);
    } else if (stored) {
        languageIdx = storedIdx;
        table.init(languages[languageIdx]);
    } else {
        // Not stored: a device that changes its language later is followed until the player picks one.
        std::string name = LocalizationManager::GetApplicationSystemLanguage();
        // For a name outside the seven, such as "Unknown" or "Dutch", init selects English and
        // GetLanguageIndex gives 0, so the table and the index agree.
        table.init(name);
        languageIdx = GetLanguageIndex(name);
    }
    Log::Info("Text language: " + languages[languageIdx]);
    LoadTexts();
}

int32_t TextManager::GetLanguageIndex(const std::string& language) {
    // Starts at 1 because English and an unknown name both give 0.
    for (int32_t k = 1; k < LanguageCount; ++k)
        if (language == languages[k]) return k;
    return 0;
}

void TextManager::SaveLanguageIdx() {
    if (!g_store) {
        Log::Warn("The language choice cannot be stored before the text set-up");
        return;
    }
    g_store->SetInt(LanguageIdxKey, languageIdx);
}

std::string TextManager::GetText(std::string_view id) {
    return TextCase::ToUpper(LocalizationManager::i().GetText(std::string(id)));
}

void TextManager::ChangeLanguage(int32_t languageId) {
    if (languageId < 0 || languageId >= LanguageCount) {
        Log::Warn("Language index " + std::to_string(languageId) + " is not 0 to 6; English is used");
        languageId = 0;
    }
    // init takes the English name, so index 1 passes "German" and not "de". Nothing is stored
    // here: SaveLanguageIdx is a separate call, and it writes languageIdx, not this argument.
    LocalizationManager::i().init(languages[languageId]);
    LoadTexts();
}

void TextManager::LoadTexts() {
    playText = GetText(LString::PLAY);
    mapText = GetText(LString::MAP);
    stageText = GetText(LString::STAGE);
    // A fixed word, like YES and NO below: it is not looked up and stays the same in each
    // language.
    maxText = "MAX";
    settingsText = GetText(LString::SETTINGS);
    quitText = GetText(LString::QUIT);
    quitQuestionText = GetText(LString::AREYOUSURE);
    yesText = "YES";
    noText = "NO";
    garageText = GetText(LString::GARAGE);
    // Table ids count from 1 and the arrays from 0: k = 0 reads UPG_1 and UPG_1_DESC, k = 7 reads
    // UPG_8 and UPG_8_DESC.
    for (int k = 0; k < 8; ++k) {
        std::string id = "UPG_" + std::to_string(k + 1);
        upgradeNameTexts[k] = GetText(id);
        upgradeInfoTexts[k] = GetText(id + "_DESC");
    }
    introText = GetText(LString::INTRO);
    nextText = GetText(LString::NEXT);
    holdText = GetText(LString::HOLD);
    endGameText = GetText(LString::ENDGAME);
    endText = GetText(LString::END);
    outroText = GetText(LString::OUTRO);  // the welcome over the tutorial garage
    turboWindow1Text = GetText(LString::TURBO_INSTR_1);
    turboWindow2Text = GetText(LString::TURBO_INSTR_2);
    turboWindow3Text = GetText(LString::TURBO_INSTR_3);
    stageCompletedText = GetText(LString::STAGE_COMPLETED);
    distanceText = GetText(LString::RESULT_1);
    zombiesHitsText = GetText(LString::RESULT_2);
    averageSpeedText = GetText(LString::RESULT_3);
    totalCoinsText = GetText(LString::RESULT_4);
    pauseText = GetText(LString::PAUSE);
    restartText = GetText(LString::RESTART);
    resumeText = GetText(LString::RESUME);
    outOfFuelText = GetText(LString::FAIL_1);
    outOfTurboText = GetText(LString::FAIL_2);
    tooSlowText = GetText(LString::FAIL_3);
    controlsText = GetText(LString::CONTROLS);
    keyboardText = GetText(LString::KEYBOARD);
    controllerText = GetText(LString::CONTROLLER);
    gasText = GetText(LString::GAS);
    tiltBackText = GetText(LString::TILT_BACK);
    tiltForwardText = GetText(LString::TILT_FORWARD);
    pressKeyText = GetText(LString::PRESS_KEY);
    pressButtonText = GetText(LString::PRESS_BUTTON);
    defaultsText = GetText(LString::DEFAULTS);

    // Raised before the listeners run, so one that compares Version() already sees the new number.
    ++g_version;
    // The round runs over the copy, so a listener removed by an earlier one is still called this
    // time; what it captured must live until the round ends.
    auto listeners = g_listeners;  // a listener may change the list
    for (auto& [id, listener] : listeners)
        if (listener) listener();
}

std::string TextManager::GroupDigits(int64_t amount) {
    std::string digits = std::to_string(amount);
    size_t first = digits[0] == '-' ? 1 : 0;
    // Works from the right, so an insertion does not shift the places still to come. "-1234567"
    // has 8 characters and first = 1: k = 8 gives "-1234 567", k = 5 gives "-1 234 567", and k = 2
    // ends the loop. "-123" is left alone because 4 is not above 4.
    for (size_t k = digits.size(); k > first + 3; k -= 3) digits.insert(k - 3, " ");
    return digits;
}

std::string TextManager::FormatCoins(int64_t amount, bool groupDigits) {
    return (groupDigits ? GroupDigits(amount) : std::to_string(amount)) + coinTag;
}

uint64_t TextManager::Version() { return g_version; }

int TextManager::AddLanguageListener(std::function<void()> listener) {
    // Ids are not reused, even after Reset, so removing with an old id cannot hit a newer
    // listener.
    int id = g_nextListenerId++;
    g_listeners.emplace_back(id, std::move(listener));
    return id;
}

void TextManager::RemoveLanguageListener(int id) {
    std::erase_if(g_listeners, [id](const auto& entry) { return entry.first == id; });
}

// Runs no listeners, and leaves the LocalizationManager with its table, active language and
// override.
void TextManager::Reset() {
    languageIdx = 0;
    upgradeNameTexts = {};
    upgradeInfoTexts = {};
    // clang-format off
    for (std::string* field :
         {&playText, &mapText, &stageText, &maxText, &settingsText, &quitText, &quitQuestionText, &yesText, &noText,
          &garageText, &introText, &nextText, &holdText, &endGameText, &endText, &turboWindow1Text, &turboWindow2Text,
          &turboWindow3Text, &stageCompletedText, &distanceText, &zombiesHitsText, &averageSpeedText, &totalCoinsText,
          &pauseText, &restartText, &resumeText, &outOfFuelText, &outOfTurboText, &tooSlowText, &outroText,
          &controlsText, &keyboardText, &controllerText, &gasText, &tiltBackText, &tiltForwardText, &pressKeyText,
          &pressButtonText, &defaultsText})
        // clang-format on
        field->clear();
    g_store = nullptr;
    g_listeners.clear();
}

}  // namespace hh
