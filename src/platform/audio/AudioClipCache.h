#pragma once
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace hh {

// Clips by file path, each file decoded once. A file that cannot be read is remembered as a silent
// clip, so its log line comes once and not at every scene load.
class AudioClipCache {
public:
    // The cache the game's scenes share.
    static AudioClipCache& Instance();

    const AudioClip& Get(const std::string& path);
    // Forgets clips that nothing else holds (a scene change frees the last stage's music).
    void ReleaseUnused();
    void Clear() { clips_.clear(); }
    size_t Size() const { return clips_.size(); }

private:
    std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace hh
