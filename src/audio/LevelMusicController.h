#pragma once
#include "platform/Behaviour.h"
#include "platform/SingleInstance.h"

namespace hh {

// The stage's music and sound effects.
class LevelMusicController : public Behaviour {
public:
    static LevelMusicController* Instance() { return SingleInstance<LevelMusicController>::Get(); }
    void Awake() override { SingleInstance<LevelMusicController>::Claim(this); }
    void OnDestroy() override { SingleInstance<LevelMusicController>::Release(this); }
    void Init();
};

}  // namespace hh
