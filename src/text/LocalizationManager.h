#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

namespace hh {

// The text table of every player-visible word in seven languages, loaded from the shipped XML file, with
// the active language. One process-wide instance (i()); further instances serve tests and tools.
class LocalizationManager {
public:
    using StringMap = std::map<std::string, std::string>;  // text id -> text

    // The table's resource name in the assets folder (localized_texts/text.xml); an absolute path to a
    // file is also accepted.
    static constexpr const char* DefaultTableFile = "localized_texts/text";

    LocalizationManager() = default;

    // The process-wide instance, created on first use.
    static LocalizationManager& i();

    // Re-reads the table and makes the language with this name active ("German"); a name that is not one
    // of the seven, matched exactly, case included, selects English.
    void init(const std::string& currentLanguage);
    // Loads the table file into localizedContent, one id -> text map per language code.
    void initStrings();

    // The text of ID in the active language, or "" when the id or the language is not in the table.
    std::string GetText(const std::string& ID) const;
    // The same lookup in the language with this code ("de").
    std::string GetText(const std::string& language, const std::string& ID) const;

    // The English name of the device's language ("German", "Portuguese"), or "Unknown" when it cannot be
    // told. Asks the query installed with SetSystemLanguageQuery, by default the locale of the environment.
    static std::string GetApplicationSystemLanguage();
    // Installs the device query (it answers the English name of the locale's language, "" when it can't);
    // an empty function restores the default.
    static void SetSystemLanguageQuery(std::function<std::string()> query);

    // A language for this run only (the --lang option): the text set-up uses it instead of the stored
    // choice and the device language, and stores nothing. Takes an English name or a code, in any case
    // ("German", "german", "de"). False, with a log line, for a name that is not one of the seven; the
    // earlier override then stays.
    static bool OverrideLanguage(const std::string& name);
    // The override's English name ("German"), "" when there is none.
    static const std::string& LanguageOverride();
    static void ClearLanguageOverride();

    void SetTableFile(const std::string& path) { tableFile_ = path; }
    const std::string& TableFile() const { return tableFile_; }
    const std::string& CurrentLanguage() const { return _currentLanguage; }
    const std::map<std::string, StringMap>& LocalizedContent() const { return localizedContent; }

    // The language codes read from the table; their order is the language index (0 English ... 6 Russian).
    const std::array<std::string, 7> languages = {"en", "de", "es", "fr", "it", "pt", "ru"};
    // Language names as the device reports them, to their codes.
    const std::map<std::string, std::string> platformLanguages = {
        {"English", "en"}, {"German", "de"},     {"Spanish", "es"}, {"French", "fr"},
        {"Italian", "it"}, {"Portuguese", "pt"}, {"Russian", "ru"},
    };

private:
    std::map<std::string, StringMap> localizedContent;
    std::string _currentLanguage = "en";
    std::string tableFile_ = DefaultTableFile;
};

}  // namespace hh
