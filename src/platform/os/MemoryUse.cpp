#include "platform/os/MemoryUse.h"

#include <cstdlib>  // defines __GLIBC__ where it applies
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hh {

void MemoryUse::ReturnLargeBlocks() {
#if defined(__GLIBC__)
    constexpr int kLargeBlockBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // Fixing that threshold also fixes the one for handing the heap's free top back, at 128 KiB: the driver's
    // buffers of each frame, freed at its end, went back to the system and were faulted in afresh by the next
    // (a hundred page faults a frame, a tenth of the drawing thread's time). A few MiB kept free at the top
    // raise no peak: they were in use a moment before.
    constexpr int kKeptFreeTopBytes = 8 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTopBytes);
#endif
}

}  // namespace hh
