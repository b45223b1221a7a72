#pragma once
#include <initializer_list>
#include <vector>

namespace hh {

// One key of a curve: the value at a time and the slopes (value per time unit) arriving and leaving.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyed curve: cubic Hermite segments between keys; before the first key and after the last it keeps the
// end values. An empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Inserts the key in time order; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }

private:
    void SortKeys();
    std::vector<Keyframe> keys_;
};

}  // namespace hh
