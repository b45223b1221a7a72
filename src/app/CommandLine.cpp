#include "app/CommandLine.h"

#include "platform/render/DrawingChoice.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace hh {
namespace {

// from_chars takes a leading minus but no plus sign or spaces, and an empty text fails. A number
// too large for long fails and leaves out alone, but "12x" stores 12 before the end check returns
// false, so callers must not use out after a failure.
bool ParseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Unlike ParseLong, this writes out only on success.
bool ParseSeconds(const std::string& text, float& out) {
    try {
        size_t used = 0;
        float v = std::stof(text, &used);
        // stof stops quietly at the first odd character and also reads "inf" and "nan". The length
        // test refuses "5s", and isfinite keeps out values that would make later time comparisons
        // meaningless.
        if (used != text.size() || !std::isfinite(v) || v < 0.0f) return false;
        out = v;
        // stof throws when there is no number at all or when it is out of range. Both end up as a
        // plain bad value through the catch below.
        return true;
    } catch (...) { return false; }
}

// "1280x720" splits at the first lower-case x into "1280" and "720". With "1280x720x2" the second
// part is "720x2", which ParseLong refuses.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!ParseLong(text.substr(0, x), lw) || !ParseLong(text.substr(x + 1), lh)) return false;
    // The limits are checked while the values are still long, so the casts to int below can't
    // overflow. w and h change together or not at all.
    if (lw < 160 || lh < 120 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    LaunchOptions& o = result.options;
    using Setter = std::function<bool(const std::string&)>;
    // Options that take a value: the setter returns false for a bad value.
    const std::map<std::string, std::pair<std::string, Setter>> valued = {
        {"--windowed", {"WxH", [&](const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }}},
        // clang-format off
        {"--data-dir", {"DIR", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }}},
        {"--lang", {"NAME", [&](const std::string& v) { o.language = v; return !v.empty(); }}},
        {"--seed", {"N", [&](const std::string& v) {
             unsigned long long s = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
             if (ec != std::errc{} || end != v.data() + v.size()) return false;
             o.seed = s;
             return true;
         }}},
        {"--scene", {"NAME", [&](const std::string& v) { o.scene = v; return !v.empty(); }}},
        {"--input", {"FILE", [&](const std::string& v) { o.inputFile = v; return !v.empty(); }}},
        {"--screenshot", {"FILE", [&](const std::string& v) { o.screenshotFile = v; return !v.empty(); }}},
        // clang-format on
        {"--at", {"SECONDS", [&](const std::string& v) { return ParseSeconds(v, o.screenshotAt); }}},
        {"--frames", {"N", [&](const std::string& v) { return ParseLong(v, o.frames) && o.frames >= 0; }}},
        {"--quit-after", {"SECONDS", [&](const std::string& v) { return ParseSeconds(v, o.quitAfter); }}},
        // clang-format off
        {"--audio-out", {"FILE", [&](const std::string& v) { o.audioOut = v; return !v.empty(); }}},
        {"--fps-cap", {"N", [&](const std::string& v) {
             long n = 0;
             if (!ParseLong(v, n) || n < 0 || n > 10000) return false;
             o.fpsCap = static_cast<int>(n);
             return true;
         }}},
        {"--drawing", {"auto|gl|software", [&](const std::string& v) {
             o.drawing = v;
             return DrawingChoice::Parse(v).has_value();
         }}},
        {"--frame-stats", {"FILE", [&](const std::string& v) { o.frameStatsFile = v; return !v.empty(); }}},
        {"--record", {"FILE", [&](const std::string& v) { o.recordFile = v; return !v.empty(); }}},
        {"--replay", {"FILE", [&](const std::string& v) { o.replayFile = v; return !v.empty(); }}},
        // clang-format on
    };
    const std::map<std::string, bool*> flags = {
        {"--fullscreen", &o.fullscreen},
        {"--headless", &o.headless},
        {"--autopilot", &o.autopilot},
        {"--autoplay", &o.autoplay},
        {"--quit-after-run", &o.quitAfterRun},
        {"--print-settings", &o.printSettings},
        {"--mute", &o.mute},
        {"--help", &o.showHelp},
        {"-h", &o.showHelp},
        {"--version", &o.showVersion},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        if (auto f = flags.find(arg); f != flags.end() && !hasInlineValue) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value " + v->second.first;
                return result;
            }
            value = args[++i];
        }
        if (!v->second.second(value)) {
            result.error = "option " + arg + ": bad value '" + value + "' (expected " + v->second.first + ")";
            return result;
        }
    }
    if (!o.screenshotFile.empty() && o.screenshotAt < 0.0f) o.screenshotAt = 0.0f;
    return result;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "Window\n"
           "  --windowed WxH         window size in pixels (default 1280x720)\n"
           "  --fullscreen           full-screen on the current display (F11, Alt+Enter and the settings\n"
           "                         switch it; remembered)\n"
           "  --headless             no window: fixed frame time, as fast as the machine can\n"
           "  --drawing WAY          how the window draws: gl (the system's OpenGL), software (the game's\n"
           "                         own drawing on the CPU) or auto (default: software where the machine\n"
           "                         has no graphics device, where OpenGL would draw in software anyway)\n"
           "\n"
           "Game\n"
           "  --data-dir DIR         where the save lives (default $XDG_DATA_HOME/hillhavoc)\n"
           "  --lang NAME            interface language for this run, e.g. German (not stored)\n"
           "  --scene NAME           start in this scene, with the saved progress loaded\n"
           "  --seed N               seed of the random source, for repeatable runs\n"
           "  --mute                 no sound\n"
           "\n"
           "Scripted runs\n"
           "  --input FILE           scripted input, one event a line: '<seconds> <control> <down|up>' for\n"
           "                         gas, turbo, left, right, pause, retry, confirm, up, down, fullscreen\n"
           "                         (in windows up, down, left, right move the focus, confirm presses it);\n"
           "                         '<seconds> back down', '<seconds> tap <x> <y>', '<seconds> resize <W>x<H>';\n"
           "                         '#' starts a comment\n"
           "  --autopilot            a bot drives the section at hand and taps through its windows\n"
           "  --autoplay             the bot plays the whole game: every run, the result screens, the\n"
           "                         garage (cheapest affordable upgrade first), until the game is finished\n"
           "  --screenshot FILE      write a PNG of the frame at the time given by --at\n"
           "  --at SECONDS           time of the screenshot (default 0)\n"
           "  --frames N             quit after N frames\n"
           "  --quit-after SECONDS   quit after this many seconds\n"
           "  --quit-after-run       quit once the first run of a section has ended (finished, lost or\n"
           "                         left), its recording written\n"
           "  --audio-out FILE.wav   record the final sound mix of the run\n"
           "  --record FILE          write each run of a section to FILE as it ends (the last one stays):\n"
           "                         its start, frame times and controls, and the car's path\n"
           "  --replay FILE          play a recorded run back in its section, the camera following it;\n"
           "                         the same build ends it in the same place (the save is not touched)\n"
           "\n"
           "Measuring\n"
           "  --fps-cap N            draw at most N frames a second, without waiting for the screen's\n"
           "                         refresh; 0 draws as many as the machine can (default: in step with\n"
           "                         the screen, at most 60)\n"
           "  --frame-stats FILE     write the times of every frame to FILE (F3 shows them on screen)\n"
           "\n"
           "Information\n"
           "  --print-settings       print every stored setting and quit\n"
           "  --version              print the version and quit\n"
           "  --help                 print this help and quit\n";
}

}  // namespace hh
