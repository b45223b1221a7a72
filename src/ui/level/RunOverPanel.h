#pragma once
#include "platform/Behaviour.h"

namespace hh {

class UIButton;
class UIImage;
class UIText;

// The panel at the end of a run: how far the car went, the zombies hit and the average speed, with a way
// to drive the section again or go on to the next one. It stands in for the full result screen.
class RunOverPanel : public Behaviour {
public:
    UIImage* dimmer = nullptr;
    GameObject* panel = nullptr;
    UIText* title = nullptr;
    UIText* results = nullptr;
    UIButton* restartButton = nullptr;
    UIButton* nextButton = nullptr;
    UIText* nextLabel = nullptr;

    void Awake() override;
    // Opens after `delay` seconds of real time.
    void Open(bool finished, float delay);
    bool IsOpen() const { return open_; }

private:
    void Show(bool finished);
    bool open_ = false;
};

}  // namespace hh
