#pragma once
#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/math/Color.h"

namespace hh {

class MapController;
class MenuController;
class UIButton;
class UIImage;

// One point of the map's route. Section points show a pin that takes the checkpoint colour once reached
// and, after the game is finished, choose their section when tapped; static points (the bends and the
// end of the route) never change and take no taps.
class CheckpointUIObject : public Behaviour {
public:
    static constexpr float kColourSeconds = 0.4f;

    int32_t stageId = 1;
    int32_t sectionId = 1;
    UIImage* checkpointImage = nullptr;  // tinted white pin; null for a point with no picture
    Color checkpointColor = Color::Hex(0xffc93c);
    bool isStatic = false;
    UIButton* button = nullptr;  // the pin's tap area (null on static points)
    MenuController* menuController = nullptr;
    MapController* mapController = nullptr;

    // The reached colour, at once / by a tween.
    void SetCheckpoint();
    void AnimateCheckPoint();
    // A tap: after the game is finished, the next run plays this section.
    void OnClick();
};

}  // namespace hh
