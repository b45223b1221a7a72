#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

// The trigger at the end of a section: the car entering it finishes the run, once.
class Finish : public Behaviour {
public:
    bool isFinished = false;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hh
