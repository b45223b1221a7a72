#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"

namespace hh {

class UIText;

// The three warnings over the run (out of fuel, out of turbo, too slow), each shown for 2.1 s in the first
// free slot and never twice at once, and the pulsing "hold" hints of the tutorial.
class WarningTexts : public Behaviour {
public:
    std::vector<UIText*> warningTexts;  // the slots, inactive until used

    void ShowNoFuel();
    void ShowNoTurbo();
    void ShowTooSlow();
    // The too-slow warning vanishes at once.
    void HideTooSlow();
    void HideAll();
    void ShowWarningText(int warningId);
    // A hint text pulses until stopped; asking again while it pulses changes nothing.
    void Pulse(UIText* text);
    // Ends a pulse: back to its size, then the text fades out over `fadeSeconds` and hides.
    void StopPulse(UIText* text, float fadeSeconds = 0.3f);
    static bool IsPulsing(const UIText* text);
};

}  // namespace hh
