#pragma once

namespace hh {

// How many cores the process may run on: those of its affinity mask (taskset, a container's limit) where the
// system tells, else all the machine has; at least 1.
class UsableCores {
public:
    static int Count();
};

}  // namespace hh
