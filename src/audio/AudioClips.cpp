/*
 * Turns stage numbers and asset paths into clips, with decoding left to the process-wide
 * AudioClipCache.
 */
#include "audio/AudioClips.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/files/Resources.h"

namespace hh {

std::string AudioClips::StageMusic(int stage) {
    if (stage < 1 || stage > kStageMusicCount) stage = kStageMusicCount;
    return "audio/music/stage_" + std::to_string(stage) + ".ogg";
}

const AudioClip& AudioClips::Get(const std::string& relativePath) {
    return AudioClipCache::Instance().Get(Resources::PathOf(relativePath));
}

void AudioClips::LoadIfEmpty(AudioClip& clip, const std::string& relativePath) {
    // A clip that is already set never reaches Get, so the default file is not loaded for it.
    if (clip.IsEmpty()) clip = Get(relativePath);
}

}  // namespace hh
