#pragma once
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace hh {

// A value drawn uniformly between two ends (both included) for each new particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
};

// Colours at points of a particle's life (0 at birth, 1 at death), blended in between.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;  // in increasing time
    Color Evaluate(float t) const;
    static ColorGradient Constant(Color c) { return {{{0.0f, c}}}; }
    static ColorGradient Between(Color from, Color to) { return {{{0.0f, from}, {1.0f, to}}}; }
};

// A multiplier over a particle's life, straight lines between keys.
struct FloatCurve {
    std::vector<std::pair<float, float>> keys;  // in increasing time
    float Evaluate(float t) const;
    static FloatCurve Constant(float v) { return {{{0.0f, v}}}; }
    static FloatCurve Between(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }
};

// Puffs, sparks, flames: particles born by a rate and by bursts, moving with their start speed and gravity,
// fading and growing over their life. A component with its own drawing; it simulates once a frame before the
// visibility pass, in scaled time unless told to use real time (so the pause freezes it).
class ParticleSystem : public Renderer {
public:
    enum class Shape { Cone, Circle };

    struct Burst {
        float time = 0.0f;  // seconds into each cycle of the duration
        int count = 1;
    };

    // What the editor would set; change it before Play, or at any time for the rate.
    struct Settings {
        float duration = 1.0f;  // seconds of one emission cycle
        bool looping = true;
        bool playOnAwake = true;
        bool worldSpace = true;    // particles stay where they were born when the object moves
        bool useRealTime = false;  // ignore the time scale
        int maxParticles = 1000;
        FloatRange startLifetime{1.0f};    // seconds
        FloatRange startSpeed{2.0f};       // world units per second
        FloatRange startSize{0.25f};       // world units
        FloatRange startRotation{0.0f};    // degrees
        FloatRange angularVelocity{0.0f};  // degrees per second
        Color startColor = Color::White();
        float gravityModifier = 0.0f;  // times 9.81 world units per second squared, down
        float rateOverTime = 10.0f;    // particles per second
        std::vector<Burst> bursts;
        Shape shape = Shape::Cone;
        float coneAngle = 25.0f;  // degrees either side of the object's up direction
        float radius = 0.0f;      // particles are born this far around the centre at most, world units
        ColorGradient colorOverLifetime = ColorGradient::Constant(Color::White());
        FloatCurve sizeOverLifetime = FloatCurve::Constant(1.0f);
        SpritePtr sprite;  // null: a soft round dot
    };

    struct Particle {
        Vec2 position;  // world, or local to the object in local space
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.25f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(Settings settings) : settings(std::move(settings)) {}

    Settings settings;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops emitting and removes every particle.
    void StopAndClear();
    void Clear();
    // Emitting, or stopped by the end of a non-looping cycle with particles still alive.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing or with live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    void SetEmissionRate(float perSecond) { settings.rateOverTime = perSecond; }
    float EmissionRate() const { return settings.rateOverTime; }
    // Births count particles at once, whether playing or not.
    void Emit(int count);

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float Time() const { return time_; }  // seconds into the current cycle

    // Advances by seconds (the frame tick calls it with the frame's time).
    void Simulate(float seconds);

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;
    void Tick() override;
    void Awake() override;

private:
    void Spawn();
    void EmitOverInterval(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool firstStep_ = true;
    WorldRect bounds_{};
};

}  // namespace hh
