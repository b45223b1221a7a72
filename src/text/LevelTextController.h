#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

// Puts the current language's texts on the stage's interface.
class LevelTextController : public Behaviour {
public:
    void Init();
};

}  // namespace hh
