/*
 * Reads a timed input script into a list of events and plays it back against a clock. Load reads
 * the file and passes its text to Parse, which checks it line by line and sorts the events by
 * time. Apply then walks the list with next_, sending due events to Input or to the resize
 * callback. Parse must succeed before there is anything to play, and a new Parse starts playback
 * from the beginning.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/os/Screen.h"

namespace hh {

namespace {

// Accepts a word only if all of it is a finite number: "1.5s" fails the length check, "inf" and
// "nan" the finite check, and stof throws for words without a number or out of range. out may be
// changed even on failure.
bool ReadNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) { return false; }
}

}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Returns false so that a caller can report and leave in one statement. Clearing the events
    // means a script with a mistake plays nothing, not its first half.
    auto fail = [&](const std::string& what) {
        error = fileName + " line " + std::to_string(number) + ": " + what;
        events_.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Cutting the comment first lets a line holding only a comment count as blank.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;

        Event e;
        e.line = number;
        if (!ReadNumber(words[0], e.seconds) || e.seconds < 0.0f)
            return fail("'" + words[0] + "' is not a time in seconds (a number, 0 or more)");
        if (words.size() < 2) return fail("a control, 'tap' or 'resize' must follow the time");
        if (words[1] == "resize") {
            long w = 0, h = 0;
            char x = 0, rest = 0;
            std::istringstream size(words.size() == 3 ? words[2] : "");
            // A wrong word count leaves the stream empty, so the first read fails. Reading rest
            // succeeds only if something follows the height, which rejects "800x600p".
            if (!(size >> w >> x >> h) || x != 'x' || size >> rest || w < 160 || h < 120 || w > 16384 || h > 16384)
                return fail("a resize needs a size such as 800x600: '<seconds> resize <W>x<H>'");
            e.isResize = true;
            e.width = static_cast<int>(w);
            e.height = static_cast<int>(h);
        } else if (words[1] == "tap") {
            if (words.size() != 4) return fail("a tap needs two numbers: '<seconds> tap <x> <y>'");
            if (!ReadNumber(words[2], e.referencePixel.x) || !ReadNumber(words[3], e.referencePixel.y))
                return fail("the tap position '" + words[2] + " " + words[3] + "' is not two numbers");
            e.isTap = true;
        } else {
            if (!Input::ParseControl(words[1], e.control))
                return fail(
                    "unknown control '" + words[1] +
                    "' (gas, turbo, left, right, pause, retry, back, confirm, up, down, fullscreen, framestats, tap or resize)");
            if (words.size() != 3 || (words[2] != "down" && words[2] != "up"))
                return fail("'" + words[1] + "' must be followed by 'down' or 'up', and nothing else");
            e.down = words[2] == "down";
            if (e.control == Control::Back && !e.down) return fail("'back' is a press: only 'back down' is allowed");
        }
        events_.push_back(e);
    }
    // Apply stops at the first event that is not yet due, so the list must be in time order even
    // if the file is not. The stable sort keeps events with equal times in file order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the input file cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Sends each event once, because next_ moves on before the event is handled. After a long frame,
// several due events go out in one call.
void InputScript::Apply(float realtimeSeconds, Input& input, const std::function<void(int, int)>& resize) {
    while (next_ < events_.size() && events_[next_].seconds <= realtimeSeconds) {
        const Event& e = events_[next_++];
        if (e.isResize) {
            if (resize) resize(e.width, e.height);
        } else if (e.isTap) {
            // The screen size is read when the tap is sent. On a 1920x1080 screen both factors are
            // 1.5, so a tap at 640 360 lands at 960 540.
            const float sx = static_cast<float>(Screen::Width()) / Screen::kReferenceWidth;
            const float sy = static_cast<float>(Screen::Height()) / Screen::kReferenceHeight;
            input.InjectTap({e.referencePixel.x * sx, e.referencePixel.y * sy});
        } else {
            input.InjectControl(e.control, e.down);
        }
    }
}

}  // namespace hh
