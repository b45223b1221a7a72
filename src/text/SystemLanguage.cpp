#include "text/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace hh {
namespace {
// ISO 639 codes to English language names. The game reads only seven of them; the rest exist so that a
// log line can say which language the device asked for.
const std::map<std::string, std::string, std::less<>>& Names() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"ar", "Arabic"},    {"bg", "Bulgarian"}, {"ca", "Catalan"},   {"cs", "Czech"},
        {"da", "Danish"},    {"de", "German"},    {"el", "Greek"},     {"en", "English"},
        {"es", "Spanish"},   {"et", "Estonian"},  {"fi", "Finnish"},   {"fr", "French"},
        {"he", "Hebrew"},    {"hr", "Croatian"},  {"hu", "Hungarian"}, {"id", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},
        {"lt", "Lithuanian"}, {"lv", "Latvian"},  {"nb", "Norwegian Bokmål"}, {"nl", "Dutch"},
        {"nn", "Norwegian Nynorsk"}, {"no", "Norwegian"}, {"pl", "Polish"}, {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},   {"sk", "Slovak"},    {"sl", "Slovenian"},
        {"sr", "Serbian"},   {"sv", "Swedish"},   {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    return names;
}
}  // namespace

std::string SystemLanguage::NameOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    std::string code;
    for (char c : locale.substr(0, end)) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = Names().find(code);
    return it != Names().end() ? it->second : "";
}

std::string SystemLanguage::FromEnvironment() {
    auto value = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    // LANGUAGE is a colon-separated list of preferences; gettext ignores it under the "C" locale.
    std::string_view all = value("LC_ALL");
    std::string_view effective = !all.empty() ? all : !value("LC_MESSAGES").empty() ? value("LC_MESSAGES") : value("LANG");
    if (effective != "C" && effective != "POSIX") {
        std::string_view list = value("LANGUAGE");
        std::string_view first = list.substr(0, list.find(':'));
        if (std::string name = NameOfLocale(first); !name.empty()) return name;
    }
    return NameOfLocale(effective);
}

}  // namespace hh
