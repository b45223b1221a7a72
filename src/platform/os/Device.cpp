/*
 * Keeps the screen size, the memory override and the game's pending requests in file-level
 * atomics, so the static methods need no lock. Requests for full screen or quitting are only
 * recorded here; whoever polls for them acts on them. Memory comes from SDL unless a value is
 * pinned. The language is worked out afresh from the environment on each call.
 */
#include "platform/os/Device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string_view>

#ifndef HILLHAVOC_NAME
// A build that defines the name or version itself overrides these defaults.
#define HILLHAVOC_NAME "Hill Havoc"
#endif
#ifndef HILLHAVOC_VERSION
#define HILLHAVOC_VERSION "0.0.0"
#endif

namespace hh {
namespace {

std::atomic<int> g_memoryOverride{-1};
std::atomic<int> g_screenWidth{1280};
std::atomic<int> g_screenHeight{720};
// Set from a signal handler as well as from the game, hence atomic.
std::atomic<bool> g_quit{false};
std::atomic<int> g_fullScreenWish{-1};  // -1 none, 0 a window, 1 full screen

struct Language {
    std::string_view code;  // ISO 639-1, with the old codes some systems still use
    std::string_view name;
};

// Names as the platform's language list spells them; the game knows seven of them and reads the rest as
// English.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},     {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},   {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nl", "Dutch"},     {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

}  // namespace

int Device::SystemMemoryMB() {
    int pinned = g_memoryOverride.load();
    return pinned >= 0 ? pinned : SDL_GetSystemRAM();
}

void Device::OverrideSystemMemoryMB(int megabytes) { g_memoryOverride = megabytes; }

int Device::ScreenWidth() { return g_screenWidth.load(); }
int Device::ScreenHeight() { return g_screenHeight.load(); }

void Device::SetScreenSize(int width, int height) {
    // A minimised window can report 0; a zero height would make every aspect ratio infinite.
    g_screenWidth = std::max(1, width);
    g_screenHeight = std::max(1, height);
}

std::string Device::SystemLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string Device::LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    // An empty variable is skipped like an unset one, so LANG can still decide when LC_ALL is set
    // to nothing.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && value[0]) {
            chosen = value;
            break;
        }
    }
    if (!chosen) return "English";
    // language[_territory][.codeset][@modifier]
    std::string_view locale(chosen);
    // Cuts at the first separator: de_DE.UTF-8 becomes de, found as German. Without a separator
    // find_first_of returns npos and substr keeps the whole value.
    std::string code(locale.substr(0, locale.find_first_of("_.@-")));
    // The table is lower case and matched exactly. The unsigned char parameter matters because
    // tolower is undefined for negative values other than EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "c" || code == "posix") return "English";
    for (const Language& language : kLanguages) {
        if (language.code == code) return std::string(language.name);
    }
    return "Unknown";
}

std::string Device::ApplicationName() { return HILLHAVOC_NAME; }
std::string Device::ApplicationVersion() { return HILLHAVOC_VERSION; }

void Device::RequestFullScreen(bool on) { g_fullScreenWish = on ? 1 : 0; }

// The exchange reads and clears the wish in one step, so a request made meanwhile is either
// returned now or kept for the next call. Of several requests before a take only the last counts,
// and on stays untouched when there is none.
bool Device::TakeFullScreenRequest(bool& on) {
    const int wish = g_fullScreenWish.exchange(-1);
    if (wish < 0) return false;
    on = wish == 1;
    return true;
}

void Device::RequestQuit() { g_quit = true; }
bool Device::QuitRequested() { return g_quit.load(); }
void Device::ClearQuitRequest() { g_quit = false; }

void Device::Reset() {
    g_memoryOverride = -1;
    g_quit = false;
    g_fullScreenWish = -1;
}

}  // namespace hh
