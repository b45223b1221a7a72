#pragma once
#include <functional>

namespace hh {

// How the stage's interface leaves the run. The scene builder points them at the scene flow, which lies
// above the interface; one left empty does nothing (or offers nothing).
struct RunExits {
    std::function<void()> restart;       // the section again at once
    std::function<bool()> retryOffered;  // whether the result screen may offer a retry
    std::function<void()> toGarage;      // back to the garage through its loading scene
};

}  // namespace hh
