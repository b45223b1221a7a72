#pragma once

namespace hh {

// Which variant of a sound a random draw picks. The stages' and the garage's audio controllers draw the
// number; these say what it means, variants counted from 0.
class SoundVariants {
public:
    SoundVariants() = delete;

    // Half-and-half choices (shots, roars, deaths): a draw from 0 to 98, 49 or less the first.
    static constexpr int kPairDrawMax = 98;
    static int Pair(int draw) { return draw <= 49 ? 0 : 1; }

    // Crate breaks: a draw from 0 to 98. Stage 6 breaks ice, 40 / 40 / 19 of the draws; the other stages
    // break wood, a third each.
    static constexpr int kCrateDrawMax = 98;
    static constexpr int kIceStage = 6;
    static int CrateBreak(int stage, int draw) {
        if (stage == kIceStage) return draw <= 39 ? 0 : draw <= 79 ? 1 : 2;
        return draw <= 32 ? 0 : draw <= 65 ? 1 : 2;
    }
    // Volume scale of the ice breaks: the big third one is louder. (Wood breaks draw theirs.)
    static float IceBreakVolume(int variant) { return variant == 2 ? 0.7f : 0.35f; }

    // Coin ticks: a draw from 1 to 99, 50 or less the first.
    static constexpr int kCoinDrawMin = 1;
    static constexpr int kCoinDrawMax = 99;
    static int Coin(int draw) { return draw <= 50 ? 0 : 1; }
};

}  // namespace hh
