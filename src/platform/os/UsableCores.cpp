/*
 * Starts from the standard library's core count and prefers the process's Linux affinity mask
 * where readable.
 */
#include "platform/os/UsableCores.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace hh {

int UsableCores::Count() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
    // hardware_concurrency may return 0 for unknown.
    return std::max(cores, 1);
}

}  // namespace hh
