// Scripted input files (--input): any text either loads in time order or is refused with a line number,
// and playing a loaded script through the input system never fails.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/os/Screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hh;
    InputScript script;
    std::string error;
    if (!script.Parse(fuzz::Text(data, size), "fuzz.txt", error)) {
        fuzz::Require(script.Events().empty(), "a refused script keeps events");
        fuzz::Require(error.rfind("fuzz.txt line ", 0) == 0, "a refusal does not name the file and line");
        return 0;
    }
    float last = 0.0f;
    for (const InputScript::Event& e : script.Events()) {
        fuzz::Require(std::isfinite(e.seconds) && e.seconds >= last, "events out of time order");
        last = e.seconds;
    }
    Screen::SetSize(1280, 720);
    Input& input = Input::Instance();
    input.Reset();
    for (float t = 0.0f; !script.Finished() && t <= last + 1.0f; t = t * 2.0f + 0.25f) {
        input.BeginFrame();
        script.Apply(t, input);
    }
    script.Apply(INFINITY, input);
    fuzz::Require(script.Finished(), "events left after the end of time");
    input.Reset();
    return 0;
}
