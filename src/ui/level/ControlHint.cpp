/*
 * Composes the hint text each time the object is enabled: the plain hint for touch, or the bound
 * key's name in smaller type on a line above it.
 */
#include "ui/level/ControlHint.h"

#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

namespace hh {

void ControlHint::OnEnable() {
    if (!text) return;
    const Input& input = Input::Instance();
    if (!input.UsingKeysOrPad()) {
        text->SetText(hint);
        return;
    }
    const std::string key = input.Bindings().DisplayName(control, input.LastKeysDevice(), 1);
    text->SetText("<size=62%>" + key + "</size>\n" + hint);
}

}  // namespace hh
