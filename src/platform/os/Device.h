#pragma once
#include <string>

namespace hh {

// What the game asks of the machine it runs on. Everything is class-wide: there is one device.
class Device {
public:
    // Installed memory in MB; a test can pin it with OverrideSystemMemoryMB (a negative value un-pins it).
    static int SystemMemoryMB();
    static void OverrideSystemMemoryMB(int megabytes);

    // The drawable size in pixels, set by the renderer once the window exists; 1280x720 until then.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // The English name of the system language ("German"), from LC_ALL, then LC_MESSAGES, then LANG.
    static std::string SystemLanguage();
    // The same for given values of those three variables (null or empty means unset): the first set one
    // decides. Its language code before '_', '.' or '@' picks the name; "C", "POSIX" or nothing set gives
    // "English", a code the table lacks gives "Unknown".
    static std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

    static std::string ApplicationName();     // "Hill Havoc"
    static std::string ApplicationVersion();  // "1.0.0"

    // The game asks for full screen or a window; the main loop applies it at the start of the next frame
    // (a run without a window keeps only the wish). Take returns the last wish once.
    static void RequestFullScreen(bool on);
    static bool TakeFullScreenRequest(bool& on);

    // The main loop ends after the frame in which a quit was requested.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // No memory override and no request pending, as a fresh process starts. The screen size stays: it is
    // the window's (or the test's), set by whoever opens one.
    static void Reset();
};

}  // namespace hh
