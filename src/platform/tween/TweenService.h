#pragma once
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/math/Vec2.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace hh {

class Scene;
class TweenCore;

// The kinds of value a tween can animate.
template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;

// Runs every tween of the process in real time: the game loop calls Tick once per frame with the
// unscaled frame time, so tweens keep moving while the game's time scale is 0 (a pause window) or 0.15
// (slow motion). The game uses the one instance, TweenService::Instance(); tests make their own.
//
// Tweens play as soon as they are made: a tween made outside Tick moves on the next Tick; a tween made
// during a Tick (in a callback) joins at the end of that Tick and first moves on the one after. Tweens
// move in the order they were made. Controls by id or target reach only top-level tweens and sequences,
// not the tweens inside a sequence, and return how many tweens they affected. Kill, Complete, KillAll
// and the rest are safe anywhere, inside any tween callback included.
//
// A tween calls its getter, setter and callbacks until it ends, so whatever they capture must outlive
// it: link it to its owner (SetLink with a component's or object's AliveToken()) and it ends, quietly,
// when the owner is destroyed. Through its owner it belongs to the owner's scene: KillScene ends every
// tween of a scene, and the engine start has the scene manager call it when a scene restarts or
// unloads. A tween without an owner belongs to no scene and lives until it ends or is killed.
// Main thread only.
class TweenService {
public:
    static TweenService& Instance();

    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Advances every playing tween by realSeconds (negative or not finite counts as 0).
    void Tick(float realSeconds);

    // Tweens from the value the getter reads when the tween starts (after its delay) to `end`.
    //   tweens.To([&] { return volume; }, [&](float v) { SetVolume(v); }, 0.7f, 0.6f).SetId("BGM");
    template <Tweenable T>
    Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
             T end, float durationSeconds);
    // Tweens from `start` to `end`.
    //   tweens.FromTo(0.0f, 1.0f, 0.3f, [&](float a) { text.color.a = a; });
    template <Tweenable T>
    Tween FromTo(T start, T end, float durationSeconds, std::type_identity_t<std::function<void(T)>> setter);
    // Runs `callback` once after `seconds` of real time (OnComplete of an empty tween).
    Tween DelayedCall(float seconds, std::function<void()> callback);
    // An empty timeline; fill it at once with Append, Join, Insert...
    TweenSequence NewSequence();

    void PauseAll();
    void PlayAll();
    // Every tween alive at the call; with complete = true each first jumps to its end, in the order they
    // were made. Tweens that their OnComplete makes meanwhile live on.
    int KillAll(bool complete = false);
    int Kill(const std::string& id, bool complete = false);
    int Kill(const char* id, bool complete = false) { return Kill(std::string(id), complete); }
    int Kill(const void* target, bool complete = false);
    // The tweens of a scene: those linked to one of its objects or to one of their components.
    int KillScene(const Scene& scene, bool complete = false);
    int PauseScene(const Scene& scene);
    int PlayScene(const Scene& scene);
    int Complete(const std::string& id);
    int Complete(const char* id) { return Complete(std::string(id)); }
    int Complete(const void* target);
    int Pause(const std::string& id);
    int Pause(const char* id) { return Pause(std::string(id)); }
    int Pause(const void* target);
    int Play(const std::string& id);
    int Play(const char* id) { return Play(std::string(id)); }
    int Play(const void* target);
    // True while a tween with this id (target) is alive: playing, paused or waiting out its delay.
    bool IsTweening(const std::string& id) const;
    bool IsTweening(const char* id) const { return IsTweening(std::string(id)); }
    bool IsTweening(const void* target) const;

    // Live top-level tweens and sequences.
    int ActiveCount() const;

private:
    using CorePtr = std::shared_ptr<TweenCore>;
    using Match = std::function<bool(const TweenCore&)>;
    void Add(CorePtr core);
    // The live top-level tweens that match, at this moment.
    std::vector<CorePtr> Live(const Match& match) const;
    // Matches the tweens linked to the scene's objects and components as they are at the call.
    static Match OfScene(const Scene& scene);
    int KillWhere(const Match& match, bool complete);
    int CompleteWhere(const Match& match);
    int PauseWhere(const Match& match, bool paused);
    // Drops finished, killed and nested tweens (not while ticking).
    void Prune();

    std::vector<CorePtr> tweens_;   // top level, in the order made
    std::vector<CorePtr> joining_;  // made during the current tick
    bool ticking_ = false;
};

extern template Tween TweenService::To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween TweenService::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
extern template Tween TweenService::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
extern template Tween TweenService::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
extern template Tween TweenService::FromTo<float>(float, float, float, std::function<void(float)>);
extern template Tween TweenService::FromTo<Vec2>(Vec2, Vec2, float, std::function<void(Vec2)>);
extern template Tween TweenService::FromTo<Vec3>(Vec3, Vec3, float, std::function<void(Vec3)>);
extern template Tween TweenService::FromTo<Color>(Color, Color, float, std::function<void(Color)>);

}  // namespace hh
