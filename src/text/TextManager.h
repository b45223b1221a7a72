#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hh {

class SettingsStore;

// The texts of the current language, upper-cased and ready to show, in class-wide fields that every screen
// reads; and the player's language choice, kept in the settings store under "languageIdx".
//
// Screens that show texts either read the fields when they are built, or ask GetText(id) for an id of
// their own, and refresh on a language change: through AddLanguageListener, or by comparing Version().
class TextManager {
public:
    static constexpr const char* LanguageIdxKey = "languageIdx";
    static constexpr int LanguageCount = 7;

    // Chosen language: 0 English, 1 German, 2 Spanish, 3 French, 4 Italian, 5 Portuguese, 6 Russian.
    static inline int32_t languageIdx = 0;
    // Language names by index, as LocalizationManager::init expects them.
    static inline const std::array<std::string, LanguageCount> languages = {"English", "German",  "Spanish",
                                                                            "French",  "Italian", "Portuguese",
                                                                            "Russian"};
    // Appended to coin amounts; the rich-text renderer draws sprite 0, the coin icon, for the tag.
    static inline const std::string coinTag = " <sprite=0>";

    // Names and descriptions of the upgrade kinds, in CarUpgrades order (Turbo first).
    static inline std::array<std::string, 8> upgradeNameTexts{};
    static inline std::array<std::string, 8> upgradeInfoTexts{};

    // The cache; empty until the first LoadTexts.
    static inline std::string playText, mapText, stageText, maxText, settingsText, quitText, quitQuestionText, yesText,
        noText, garageText, introText, nextText, holdText, endGameText, endText, turboWindow1Text, turboWindow2Text,
        turboWindow3Text, stageCompletedText, distanceText, zombiesHitsText, averageSpeedText, totalCoinsText,
        pauseText, restartText, resumeText, outOfFuelText, outOfTurboText, tooSlowText, outroText;
    // The settings' page of controls: its title, the two columns, the rows (the turbo's is
    // upgradeNameTexts[0], the pause's pauseText), what a cell says while it waits, and the reset.
    static inline std::string controlsText, keyboardText, controllerText, gasText, tiltBackText, tiltForwardText,
        pressKeyText, pressButtonText, defaultsText;

    // Once per process, when the splash screen is created: the language of this run is the --lang
    // override if given, else the stored choice, else the device language (which is not stored); then
    // loads the cache. The store is kept for SaveLanguageIdx and must outlive this class's use.
    static void InitLanguage(SettingsStore& store);
    // The index of a language name: "German" 1 ... "Russian" 6; any other text, "English" included, 0.
    static int32_t GetLanguageIndex(const std::string& language);
    // Stores languageIdx under "languageIdx" in the store given to InitLanguage.
    static void SaveLanguageIdx();
    // The text of an id in the current language, upper-cased; "" for an id the table lacks.
    static std::string GetText(std::string_view id);
    // Reloads the table in the language of this index and the cache. Leaves languageIdx as it is: the
    // settings window sets it first. An index outside 0 to 6 selects English.
    static void ChangeLanguage(int32_t languageId);
    // Fills every cache field from the current language, then tells the listeners.
    static void LoadTexts();

    // Coin amounts as shown: digits, grouped by three with a space when asked ("12 345"), then coinTag.
    static std::string FormatCoins(int64_t amount, bool groupDigits);
    // "12345" -> "12 345"; a minus sign stays in front.
    static std::string GroupDigits(int64_t amount);

    // Goes up by one on every LoadTexts: a widget that remembers it knows when to fetch its text again.
    static uint64_t Version();
    // Called after every LoadTexts, in the order added. The id removes it again (a scene that goes away
    // must remove its listeners). A listener may add or remove listeners; those take effect next time.
    static int AddLanguageListener(std::function<void()> listener);
    static void RemoveLanguageListener(int id);

    // Back to the state of process start: empty cache, English, no store, no listeners (tests).
    static void Reset();
};

}  // namespace hh
