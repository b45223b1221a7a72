/*
 * Keeps a list of live particles, moves them on each time step and draws them as textured squares.
 * Tick passes the frame's time to Simulate, which ages, moves and removes particles, then lets
 * EmitOverInterval turn the elapsed time into births through Emit and Spawn, and last recomputes
 * the bounds. Draw only reads that state, so a particle's look is worked out from its age at
 * drawing time. Positions are in world or local space depending on settings.worldSpace, and Spawn,
 * Simulate and Draw must agree on which.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Affine2.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/scene/Time.h"

namespace hh {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kGravity = 9.81f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A white dot that fades to its rim, the look of a particle without a sprite.
const Texture* SoftDot() {
    static TexturePtr dot;
    RenderDevice& device = RenderDevice::Instance();
    if (!device.IsReady()) return nullptr;
    // The dot is shared by all systems and built again once its native texture is gone.
    if (!dot || !dot->Native()) {
        const int n = 32;
        std::vector<unsigned char> pixels(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Only alpha varies; the colour stays white up to the rim, so filtering cannot
                // darken the edge. Halfway out, a is 0.5 and the alpha byte is 146.
                pixels[(y * n + x) * 4 + 3] = static_cast<unsigned char>(std::pow(a, 0.8f) * 255.0f);
            }
        dot = device.CreateTexture(n, n, pixels);
    }
    return dot.get();
}

// Needs at least one key, in increasing time; callers handle the empty case. Times before the
// first key or after the last take that key's value. Two keys at the same time make a step:
// exactly there the earlier one counts, just after it the later one.
template <class Keys, class Lerp>
auto EvaluateKeys(const Keys& keys, float t, Lerp lerp) -> decltype(keys.front().second) {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float u = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return lerp(keys[i - 1].second, keys[i].second, u);
        }
    }
    return keys.back().second;
}

}  // namespace

// Equal ends use up no random number, and ends given in the wrong order are swapped.
float FloatRange::Draw() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }

Color ColorGradient::Evaluate(float t) const {
    // White leaves startColor unchanged when Draw multiplies the two.
    if (keys.empty()) return Color::White();
    return EvaluateKeys(keys, t, [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    return EvaluateKeys(keys, t, [](float a, float b, float u) { return a + (b - a) * u; });
}

void ParticleSystem::Awake() {
    bounds_ = WorldRect::Around(GetTransform().Position().XY());
    if (settings.playOnAwake) Play();
}

// Does nothing while emitting, but restarts the cycle after a non-looping one has ended, keeping
// particles still alive.
void ParticleSystem::Play() {
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    firstStep_ = true;
}

// Clears playing_ at once, whereas a cycle that runs out leaves it set until Simulate finds no
// particles left.
void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit a birth is dropped, not postponed: EmitOverInterval has already taken it off
    // the carry.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    Vec2 direction;
    Vec2 offset;
    if (settings.shape == Shape::Cone) {
        direction = Rotate({0, 1}, Random::Range(-settings.coneAngle, settings.coneAngle));
        // The square root spreads births evenly over the disc; without it they would crowd the
        // centre. A random value of 0.25 gives half the radius.
        if (settings.radius > 0)
            offset = Rotate({settings.radius * std::sqrt(Random::Value()), 0}, Random::Range(0.0f, 360.0f));
    } else {
        direction = Rotate({1, 0}, Random::Range(0.0f, 360.0f));
        // Offset and direction share an angle, so circle particles fly straight outwards.
        offset = direction * (settings.radius * std::sqrt(Random::Value()));
    }
    const float speed = settings.startSpeed.Draw();
    // World particles take the object's position and rotation once, at birth; local ones get them
    // in Draw and so follow the object.
    if (settings.worldSpace) {
        const Transform& t = GetTransform();
        const float rotation = t.Rotation();
        p.position = t.Position().XY() + Rotate(offset, rotation);
        p.velocity = Rotate(direction, rotation) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(1e-3f, settings.startLifetime.Draw());
    p.size = settings.startSize.Draw();
    p.rotation = settings.startRotation.Draw();
    p.angularVelocity = settings.angularVelocity.Draw();
    particles_.push_back(p);
}

void ParticleSystem::EmitOverInterval(float from, float to) {
    // The interval includes its start but not its end, so a burst on the border of two steps fires
    // once.
    for (const Burst& b : settings.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    // Fractions of a particle carry over between steps: at 10 a second and steps of 0.016 s, each
    // adds 0.16, and the seventh reaches 1.12, giving one birth and leaving 0.12.
    rateCarry_ += std::max(0.0f, settings.rateOverTime) * (to - from);
    const int whole = static_cast<int>(rateCarry_ + 1e-4f);  // 0.5 + 0.5 summed in floats may fall just short of 1
    rateCarry_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;

    // Live particles first, so that the newborn of this step start where they are born.
    Vec2 gravity{0.0f, -kGravity * settings.gravityModifier};
    // Turned back by the object's rotation, so that it points down in the world once Draw applies
    // the transform.
    if (!settings.worldSpace) gravity = Rotate(gravity, -GetTransform().Rotation());
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's
    // births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float duration = std::max(settings.duration, 1e-3f);
        float left = seconds;
        if (firstStep_) {
            // Bursts at the very start fire on the first step even when it has no length.
            firstStep_ = false;
            if (left <= 0.0f) {
                EmitOverInterval(0.0f, 1e-6f);
                // Moves past zero so that the next step does not fire the bursts at time 0 again.
                time_ = 1e-6f;
            }
        }
        // Splits the step at cycle ends: with a duration of 1, time_ at 0.9 and 0.3 s to go, it
        // runs 0.1 and then 0.2 of the next cycle. The guard bounds the work when the duration is
        // tiny; time left after 1000 rounds is dropped.
        for (int guard = 0; left > 0.0f && emitting_ && guard < 1000; ++guard) {
            const float step = std::min(left, duration - time_);
            EmitOverInterval(time_, time_ + step);
            time_ += step;
            left -= step;
            if (time_ >= duration - 1e-6f) {
                if (settings.looping) time_ = 0.0f;
                else emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;

    // Bounds for visibility and culling: the emitter and every particle with its size.
    const Affine2 m = Affine2::Of(GetTransform());
    bounds_ = WorldRect::Around(m.origin);
    float biggest = 0.0f;
    for (const Particle& p : particles_) {
        bounds_.Encapsulate(settings.worldSpace ? p.position : m.Apply(p.position));
        biggest = std::max(biggest, p.size);
    }
    // Half the diagonal of a square is about 0.71 of its side, so 0.75 covers any rotation while
    // sizeOverLifetime stays at or below 1.
    const float pad = biggest * 0.75f;
    bounds_.min -= Vec2{pad, pad};
    bounds_.max += Vec2{pad, pad};
}

void ParticleSystem::Tick() { Simulate(settings.useRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

WorldRect ParticleSystem::WorldBounds() const { return bounds_; }

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    const Texture* texture = settings.sprite ? settings.sprite->GetTexture().get() : SoftDot();
    Vec2 tl{0, 0}, br{1, 1};
    if (settings.sprite) {
        tl = settings.sprite->UvTopLeft();
        br = settings.sprite->UvBottomRight();
    }
    // In the order of the corners below, from bottom left counter-clockwise; the lower corners
    // take br.y because v runs down the picture.
    const Vec2 uvs[4] = {{tl.x, br.y}, {br.x, br.y}, {br.x, tl.y}, {tl.x, tl.y}};
    const Affine2 m = Affine2::Of(GetTransform());
    const float extraRotation = settings.worldSpace ? 0.0f : GetTransform().Rotation();
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        Color c = settings.colorOverLifetime.Evaluate(t);
        c = {c.r * settings.startColor.r, c.g * settings.startColor.g, c.b * settings.startColor.b,
             c.a * settings.startColor.a};
        if (c.a <= 0.0f) continue;
        const float half = 0.5f * p.size * settings.sizeOverLifetime.Evaluate(t);
        const Vec2 centre = settings.worldSpace ? p.position : m.Apply(p.position);
        const Vec2 ax = Rotate({half, 0}, p.rotation + extraRotation);
        // A quarter turn of ax, which keeps the quad square at any rotation.
        const Vec2 ay{-ax.y, ax.x};
        const Vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        context.Quad(texture, corners, uvs, c);
    }
}

}  // namespace hh
