#pragma once
#include <memory>

namespace hh {

class AudioSource;

// The music fades of the stages' and the garage's audio controllers. There is one music fade at a time,
// found by its tween id: a new fade kills the running one and starts from the volume it reached. The fades
// run in real time (the music keeps fading while the game is paused) and die with their owner.
class MusicFade {
public:
    MusicFade() = delete;

    static constexpr const char* kTweenId = "BGM";
    static constexpr float kVolume = 0.7f;   // full music volume
    static constexpr float kSeconds = 0.6f;  // length of a fade in or out

    // Starts `music` from the beginning of its clip and fades its volume up to kVolume.
    static void In(AudioSource& music, std::weak_ptr<bool> owner);
    // Fades the volume of `music` down to 0 and stops it when the fade completes.
    static void Out(AudioSource& music, std::weak_ptr<bool> owner);
    // Ends a running fade where it stands.
    static void Kill();
};

}  // namespace hh
