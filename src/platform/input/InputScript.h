#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vec2.h"

namespace hh {

// Scripted play from a text file, one event a line:
//   <seconds> <gas|turbo|left|right|pause|retry|confirm|up|down|fullscreen> <down|up>
//   <seconds> back down
//   <seconds> tap <x> <y>        (pixels of the 1280x720 reference, scaled to the actual screen)
//   <seconds> resize <W>x<H>     (the window's new size in pixels)
// '#' starts a comment. Seconds are real time since start. In windows, up, down, left and right move the
// focus and confirm presses the focused button; in a run left and right tilt.
class InputScript {
public:
    struct Event {
        float seconds = 0.0f;
        bool isTap = false;
        bool isResize = false;
        int width = 0, height = 0;  // resizes only
        Control control = Control::Gas;
        bool down = false;
        Vec2 referencePixel;  // taps only
        int line = 0;
    };

    // False on the first malformed line, with error "<file> line <n>: <what is wrong>".
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Sends every event whose time has come (events are kept in time order, ties in file order); resizes go
    // to `resize` (ignored without one).
    void Apply(float realtimeSeconds, Input& input, const std::function<void(int width, int height)>& resize = {});
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace hh
