#pragma once
#include "platform/scene/ObjectRef.h"

namespace hh {

// The class-wide instance of a behaviour that others must reach. A behaviour claims it when it is created,
// unless a live instance holds it; an instance whose scene has been unloaded (so it was destroyed) reads
// as none.
template <class T>
class SingleInstance {
public:
    static T* Get() { return instance_.Get(); }
    // True when this behaviour now holds the instance.
    static bool Claim(T* candidate) {
        if (instance_.Get() && instance_.Get() != candidate) return false;
        instance_ = ObjectRef<T>(candidate);
        return true;
    }
    static void Release(T* holder) {
        if (instance_.Get() == holder) instance_.Reset();
    }

private:
    static inline ObjectRef<T> instance_;
};

}  // namespace hh
