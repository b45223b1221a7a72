#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/input/Controls.h"

namespace hh {

class UIText;

// A tutorial hint over a touch button ("HOLD") that, for a player on the keyboard or a controller, also
// names the key or controller input that presses the button, as bound at the moment the hint shows.
class ControlHint : public Behaviour {
public:
    UIText* text = nullptr;
    Control control = Control::Gas;
    std::string hint;  // the hint's own words

    void OnEnable() override;
};

}  // namespace hh
