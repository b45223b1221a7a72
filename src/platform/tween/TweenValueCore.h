#pragma once
#include "platform/math/Color.h"
#include "platform/tween/TweenCore.h"
#include "platform/math/Vec2.h"

#include <functional>

namespace hh {

// A tween of one value from a start (read by a getter when it starts, or given) to an end, written
// through a setter. The eased fraction may overshoot 0..1 (Back, Elastic) and the value with it.
// T is one of float, Vec2, Vec3, Color (see Tweenable in TweenService.h).
template <class T>
class TweenValueCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    TweenValueCore(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(end) {}
    TweenValueCore(T start, T end, Setter setter) : setter_(std::move(setter)), start_(start), endSetting_(end) {}

protected:
    void Capture() override {
        if (getter_) start_ = getter_();
        end_ = relative ? Add(start_, endSetting_) : endSetting_;
    }
    void Apply(float f) override {
        if (setter_) setter_(Lerp(start_, end_, f));
    }

private:
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static float Add(float a, float b) { return a + b; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

    Getter getter_;  // empty for FromTo tweens
    Setter setter_;
    T start_{};
    T endSetting_{};  // the end as given; relative to the start when `relative` is set
    T end_{};
};

}  // namespace hh
