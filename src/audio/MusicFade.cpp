/*
 * Fades a music source in or out with a tween that reads and writes its volume.
 */
#include "audio/MusicFade.h"

#include "platform/audio/AudioSource.h"
#include "platform/tween/TweenService.h"

namespace hh {

void MusicFade::In(AudioSource& music, std::weak_ptr<bool> owner) {
    // Without this, a running fade-out would keep lowering the volume and then stop the music just
    // started.
    Kill();
    music.Play();
    TweenService::Instance()
        .To<float>([&music] { return music.Volume(); }, [&music](float v) { music.SetVolume(v); }, kVolume, kSeconds)
        .SetId(kTweenId)
        .SetLink(std::move(owner));
}

// The tween holds the source by reference, so the owner's token must not outlive it.
void MusicFade::Out(AudioSource& music, std::weak_ptr<bool> owner) {
    Kill();
    TweenService::Instance()
        .To<float>([&music] { return music.Volume(); }, [&music](float v) { music.SetVolume(v); }, 0.0f, kSeconds)
        .SetId(kTweenId)
        .SetLink(std::move(owner))
        .OnComplete([&music] { music.Stop(); });
}

void MusicFade::Kill() { TweenService::Instance().Kill(kTweenId); }

}  // namespace hh
