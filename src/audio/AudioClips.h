#pragma once
#include <string>

#include "platform/audio/AudioClip.h"

namespace hh {

// Which file plays for which sound, relative to the assets folder. Effects are mono one-shots, the loops
// and the music loop seamlessly. A missing file plays as silence (its load logs one line, once).
class AudioClips {
public:
    AudioClips() = delete;

    static constexpr const char* kButtonClick = "audio/sfx/click.ogg";
    static constexpr const char* kCoin1 = "audio/sfx/coin_1.ogg";
    static constexpr const char* kCoin2 = "audio/sfx/coin_2.ogg";
    static constexpr const char* kKatching = "audio/sfx/purchase.ogg";
    static constexpr const char* kDrill = "audio/sfx/drill.ogg";
    static constexpr const char* kZombieRoar1 = "audio/sfx/zombie_roar_1.ogg";
    static constexpr const char* kZombieRoar2 = "audio/sfx/zombie_roar_2.ogg";
    static constexpr const char* kZombieDeath1 = "audio/sfx/zombie_death_1.ogg";
    static constexpr const char* kZombieDeath2 = "audio/sfx/zombie_death_2.ogg";
    static constexpr const char* kZombieSplat = "audio/sfx/zombie_splat.ogg";
    static constexpr const char* kShot1 = "audio/sfx/gun_shot_1.ogg";
    static constexpr const char* kShot2 = "audio/sfx/gun_shot_2.ogg";
    static constexpr const char* kExplosion = "audio/sfx/explosion.ogg";
    static constexpr const char* kCrateBreak1 = "audio/sfx/crate_break_1.ogg";
    static constexpr const char* kCrateBreak2 = "audio/sfx/crate_break_2.ogg";
    static constexpr const char* kCrateBreak3 = "audio/sfx/crate_break_3.ogg";
    static constexpr const char* kIceBreak1 = "audio/sfx/ice_break_1.ogg";
    static constexpr const char* kIceBreak2 = "audio/sfx/ice_break_2.ogg";
    static constexpr const char* kIceBreak3 = "audio/sfx/ice_break_3.ogg";
    // Loops of the car and the geysers (their sources set looping on).
    static constexpr const char* kEngineLoop = "audio/sfx/engine_loop.ogg";
    static constexpr const char* kTurboLoop = "audio/sfx/turbo_loop.ogg";
    static constexpr const char* kGeyserLoop = "audio/sfx/geyser_loop.ogg";
    static constexpr const char* kGarageMusic = "audio/music/garage.ogg";
    static constexpr int kStageMusicCount = 6;

    // "audio/music/stage_<n>.ogg" for stage 1 to 6; any other number gets stage 6's piece.
    static std::string StageMusic(int stage);

    // The clip of an asset, decoded once per process and shared.
    static const AudioClip& Get(const std::string& relativePath);
    // Loads the asset into `clip` unless something (a scene builder, a test) already set one.
    static void LoadIfEmpty(AudioClip& clip, const std::string& relativePath);
};

}  // namespace hh
