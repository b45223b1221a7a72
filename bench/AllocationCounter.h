#pragma once

namespace hh::bench {

// Calls of the global operator new so far in this process (every bench of the program counts): a frame
// that allocates shows up as a rising count, the figure a hot path should keep at zero.
long AllocationsSoFar();

}  // namespace hh::bench
