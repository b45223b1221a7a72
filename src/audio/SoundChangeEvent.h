#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hh {

using SoundChangeEventHandler = std::function<void()>;

// Raised when the player switches sound effects on or off in a stage. Listeners are called in the order
// they subscribed; one given an owner's life token is skipped (and dropped) once its owner is gone.
class SoundChangeEvent {
public:
    SoundChangeEvent& operator+=(SoundChangeEventHandler handler) {
        Add(std::move(handler));
        return *this;
    }
    void Add(SoundChangeEventHandler handler) { listeners_.push_back({std::move(handler), {}, false}); }
    void Add(SoundChangeEventHandler handler, std::weak_ptr<bool> owner) {
        listeners_.push_back({std::move(handler), std::move(owner), true});
    }

    bool HasListeners() const {
        for (const Listener& l : listeners_)
            if (l.Alive()) return true;
        return false;
    }

    // Calls every live listener; those that subscribe meanwhile are first called next time.
    void Invoke() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.Alive(); });
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (l.Alive() && l.handler) l.handler();
    }

private:
    struct Listener {
        SoundChangeEventHandler handler;
        std::weak_ptr<bool> owner;
        bool owned;
        bool Alive() const { return !owned || !owner.expired(); }
    };
    std::vector<Listener> listeners_;
};

}  // namespace hh
