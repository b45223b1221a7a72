#pragma once
#include "platform/scene/Behaviour.h"

#include <functional>

namespace hh {

class LevelUIController;
class UIButton;
class UIText;

// Types the tutorial's intro text out letter by letter; a tap skips to the end, then a pulsing next button
// closes the intro.
class TypeWriterEffect : public Behaviour {
public:
    UIText* typewriterText = nullptr;
    UIButton* skipButton = nullptr;
    UIButton* nextButton = nullptr;
    LevelUIController* levelUIController = nullptr;
    bool typing = false;

    void Start() override;
    void StartTyping(std::function<void()> callBack = nullptr);
    void SkipWriting();
    void ShowNextButton();
    void IntroOut();

private:
    Routine Typing(std::function<void()> callBack);
};

}  // namespace hh
