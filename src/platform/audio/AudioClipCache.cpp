/*
 * Loads a clip at its first request and hands out references into one map, which stay valid until
 * that entry is released or cleared.
 */
#include "platform/audio/AudioClipCache.h"

namespace hh {

AudioClipCache& AudioClipCache::Instance() {
    static AudioClipCache cache;
    return cache;
}

const AudioClip& AudioClipCache::Get(const std::string& path) {
    auto found = clips_.find(path);
    if (found == clips_.end()) found = clips_.emplace(path, AudioClip::Load(path)).first;
    return found->second;
}

void AudioClipCache::ReleaseUnused() {
    std::erase_if(clips_, [](const auto& entry) { return entry.second.Data().use_count() == 1; });
}

}  // namespace hh
