#pragma once

namespace hh {

// How the process asks for memory.
class MemoryUse {
public:
    // Large blocks (decoded pictures, sound, level files) go back to the system as soon as they are freed.
    // Only where nothing reads past the end of a block: see Window.
    // The C library would otherwise raise its threshold after the first such block is freed and keep later
    // ones in its heaps, where a picture decoded at load stays counted for the whole run. The free top of the
    // heap is kept up to a few MiB, so that what each frame frees and asks for again stays mapped.
    static void ReturnLargeBlocks();
};

}  // namespace hh
