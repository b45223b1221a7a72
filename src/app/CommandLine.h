#pragma once
#include <optional>
#include <string>
#include <vector>

namespace hh {

// Everything the command line can set. Times are seconds of the real-time clock since start (in a headless
// run that clock advances one fixed frame time per frame).
struct LaunchOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool headless = false;
    std::string drawing = "auto";  // how a window draws: auto, gl or software
    std::string dataDir;           // empty: the default per-user folder
    std::string language;          // English name ("German"); empty: from the system locale
    std::optional<unsigned long long> seed;
    std::string scene;  // start in this scene instead of the splash
    std::string inputFile;
    bool autopilot = false;
    bool autoplay = false;  // the bot plays the whole game: runs, garage, purchases
    std::string screenshotFile;
    float screenshotAt = 0.0f;
    long frames = -1;           // stop after this many frames; -1: no limit
    float quitAfter = -1.0f;    // stop after this many seconds; negative: no limit
    bool quitAfterRun = false;  // stop once the first run of a section has ended
    bool printSettings = false;
    std::string audioOut;    // WAV file to record the final mix to
    std::string recordFile;  // the run is written here as it ends
    std::string replayFile;  // a recorded run to play back
    bool mute = false;
    int fpsCap = -1;             // frames per second at most; 0: as many as the machine can; -1: vsync
    std::string frameStatsFile;  // per-frame times are written here
    bool showHelp = false;
    bool showVersion = false;
};

// Parses argv. On a bad option or value it returns an error line naming the option.
struct ParseResult {
    LaunchOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

}  // namespace hh
