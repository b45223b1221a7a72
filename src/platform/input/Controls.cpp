/*
 * Translates controls to their script and save names and back, using one table for both
 * directions.
 */
#include "platform/input/Controls.h"

#include <array>

namespace hh {
namespace {
// Indexed by the Control value, so the order must be that of the enum.
constexpr std::array<std::string_view, kControlCount> kNames{"gas",        "turbo",     "left",     "right",
                                                             "pause",      "retry",     "back",     "confirm",
                                                             "up",         "down",      "menuleft", "menuright",
                                                             "fullscreen", "framestats"};
}  // namespace

std::string_view ControlName(Control c) { return kNames[static_cast<int>(c)]; }

// Matches exactly, case included; an unknown name leaves out untouched.
bool ControlFromName(std::string_view name, Control& out) {
    for (int i = 0; i < kControlCount; ++i)
        if (kNames[i] == name) {
            out = static_cast<Control>(i);
            return true;
        }
    return false;
}

}  // namespace hh
