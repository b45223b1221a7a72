#pragma once
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Vec2.h"

namespace hh {

// Scripted play from a text file, one event a line:
//   <seconds> <gas|turbo|left|right|pause|confirm> <down|up>
//   <seconds> back down
//   <seconds> tap <x> <y>        (pixels of the 1280x720 reference, scaled to the actual screen)
// '#' starts a comment. Seconds are real time since start.
class InputScript {
public:
    struct Event {
        float seconds = 0.0f;
        bool isTap = false;
        Control control = Control::Gas;
        bool down = false;
        Vec2 referencePixel;  // taps only
        int line = 0;
    };

    // False on the first malformed line, with error "<file> line <n>: <what is wrong>".
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Sends every event whose time has come (events are kept in time order, ties in file order).
    void Apply(float realtimeSeconds, Input& input);
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace hh
