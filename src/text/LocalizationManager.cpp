/*
 * Loads the text table once for each language and answers lookups by id in the current one. init
 * has to run first: it reads the table, fills one map per language code and picks the language;
 * before that, lookups give an empty string. The system language query and the language override
 * are kept outside the instance, so init does not disturb them.
 */
#include "text/LocalizationManager.h"

#include <cctype>

#include "platform/os/Log.h"
#include "platform/files/Resources.h"
#include "platform/os/Device.h"
#include "text/XMLLocalizedStringContainer.h"

namespace hh {
namespace {
std::function<std::string()>& SystemLanguageQuery() {
    static std::function<std::string()> query;
    return query;
}

// Holds the language's English name, the form init looks up. Empty means no override.
std::string& Override() {
    static std::string name;
    return name;
}

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative values, which bytes of accented
    // letters can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

LocalizationManager& LocalizationManager::i() {
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::init(const std::string& currentLanguage) {
    // Cleared before loading so that a second init starts afresh, even if the file cannot be read
    // this time.
    localizedContent.clear();
    initStrings();
    auto it = platformLanguages.find(currentLanguage);
    _currentLanguage = it != platformLanguages.end() ? it->second : "en";
}

void LocalizationManager::initStrings() {
    std::string fileName = Resources::AssetPath(tableFile_);
    std::optional<std::string> bytes = Resources::ReadFile(fileName);
    if (!bytes) return;  // already logged; every lookup now gives ""
    XMLLocalizedStringContainer table = XMLLocalizedStringContainer::Read(*bytes, fileName);

    // A missing language shows the English text rather than a blank widget; one line per entry says so.
    for (const XMLLocalizedStringNode& node : table.xmlLocalizedStringNodes) {
        std::string missing;
        // Field may give a null pointer or an empty optional, and both count as missing. A text
        // that is present but blank does not, and is shown blank.
        for (const std::string& code : languages)
            if (const std::optional<std::string>* text = node.Field(code); !text || !*text)
                missing += (missing.empty() ? "<" : ", <") + code + ">";
        if (!missing.empty())
            Log::Warn(fileName + ": line " + std::to_string(node.line) + ": \"" + node.id + "\" has no " + missing +
                      " text" + (node.en ? "; the English one is used" : ""));
    }

    for (const std::string& code : languages) {
        StringMap texts;
        for (const XMLLocalizedStringNode& node : table.xmlLocalizedStringNodes) {
            const std::optional<std::string>* text = node.Field(code);
            // The language's own text comes first, then the English one, then an empty string, so
            // each id of the table can be found in each language.
            texts.emplace(node.id, text && *text ? **text : node.en.value_or(""));
        }
        localizedContent.emplace(code, std::move(texts));
    }
}

std::string LocalizationManager::GetText(const std::string& ID) const { return GetText(_currentLanguage, ID); }

std::string LocalizationManager::GetText(const std::string& language, const std::string& ID) const {
    auto texts = localizedContent.find(language);
    if (texts == localizedContent.end()) return "";
    auto text = texts->second.find(ID);
    return text != texts->second.end() ? text->second : "";
}

// The override is not consulted here, so a caller that honours it has to check it separately.
std::string LocalizationManager::GetApplicationSystemLanguage() {
    const auto& query = SystemLanguageQuery();
    std::string name = query ? query() : Device::SystemLanguage();
    return name.empty() ? "Unknown" : name;
}

void LocalizationManager::SetSystemLanguageQuery(std::function<std::string()> query) {
    SystemLanguageQuery() = std::move(query);
}

// Accepts the English name or the code, ignoring the case of the input. This only records the
// choice: the language changes when the name is passed to init. An unknown name is logged and
// leaves an earlier override in place.
bool LocalizationManager::OverrideLanguage(const std::string& name) {
    const LocalizationManager& table = i();
    std::string wanted = Lower(name);
    for (const auto& [englishName, code] : table.platformLanguages) {
        if (wanted == Lower(englishName) || wanted == code) {
            Override() = englishName;
            return true;
        }
    }
    std::string known;
    for (const auto& entry : table.platformLanguages) known += (known.empty() ? "" : ", ") + entry.first;
    Log::Error("Unknown language \"" + name + "\" (known: " + known + ")");
    return false;
}

const std::string& LocalizationManager::LanguageOverride() { return Override(); }

void LocalizationManager::ClearLanguageOverride() { Override().clear(); }

}  // namespace hh
