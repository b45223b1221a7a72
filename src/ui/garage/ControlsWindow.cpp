#include "ui/garage/ControlsWindow.h"

#include "audio/MenuMusicController.h"
#include "platform/input/Input.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/TextManager.h"

namespace hh {

void ControlsWindow::Awake() {
    listener_ = Input::Instance().OnBindingsChanged().Add([this] { Refresh(); });
}

void ControlsWindow::OnDestroy() { Input::Instance().OnBindingsChanged().Remove(listener_); }

void ControlsWindow::OnEnable() { Refresh(); }

// A page that goes away stops waiting: the key pressed next must not be taken by a hidden cell.
void ControlsWindow::OnDisable() {
    if (IsWaiting()) Input::Instance().CancelListening();
    wasWaiting_ = false;
}

bool ControlsWindow::IsWaiting() const {
    const Input& input = Input::Instance();
    if (!input.IsListening()) return false;
    for (const Cell& cell : cells)
        if (cell.control == input.ListeningFor() && cell.device == input.ListeningDevice()) return true;
    return false;
}

void ControlsWindow::Choose(Control control, InputDevice device) {
    if (musicController) musicController->PlayClickSound();
    Input::Instance().StartListening(control, device);
    Refresh();
}

void ControlsWindow::ResetToDefaults() {
    if (musicController) musicController->PlayClickSound();
    Input::Instance().CancelListening();
    Input::Instance().ResetBindingsToDefaults();
    Refresh();
}

// A cancelled wait changes no binding: the page sees it end here.
void ControlsWindow::Update() {
    const bool waiting = IsWaiting();
    if (waiting != wasWaiting_) Refresh();
}

void ControlsWindow::Refresh() {
    const Input& input = Input::Instance();
    wasWaiting_ = IsWaiting();
    for (const Cell& cell : cells) {
        const bool waiting = input.IsListening() && input.ListeningFor() == cell.control &&
                             input.ListeningDevice() == cell.device;
        if (cell.text) {
            const std::string& prompt = cell.device == InputDevice::Keyboard ? TextManager::pressKeyText
                                                                             : TextManager::pressButtonText;
            // The first two names fit a cell; a third (the turbo's right shift) is a spare.
            cell.text->SetText(waiting ? prompt : input.Bindings().DisplayName(cell.control, cell.device, 2));
        }
        if (cell.background) cell.background->SetSprite(waiting ? waitingSprite : cellSprite);
    }
}

}  // namespace hh
