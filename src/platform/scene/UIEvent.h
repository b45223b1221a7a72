#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hh {

// A list of listeners a widget calls (tap, press, release, scroll). Add returns an id for Remove. A listener
// may add or remove listeners, or clear the list, while it is being called: the call goes to the listeners
// that were there when it began and are still there.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        const int id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            if (*e.fn) (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace hh
