#pragma once
#include <cstddef>

#include "platform/render/RenderDevice.h"

namespace hh {

// A long session visits every stage, and the pictures of each would otherwise stay for good. A few frames
// after each scene is built (its objects started and drawn, so that they hold what they use), the pictures
// that nothing holds are let go beyond a budget, the least lately used first: those of the scene just left
// stay for a quick return (a retry after a visit to the garage), those of one left long ago go.
class PictureCacheTrim {
public:
    static constexpr size_t kKeptUnusedBytes = size_t{48} << 20;
    static constexpr int kFramesAfterBuild = 2;

    explicit PictureCacheTrim(RenderDevice& device, size_t keptUnusedBytes = kKeptUnusedBytes)
        : device_(device), keptUnusedBytes_(keptUnusedBytes) {}

    // Called after each frame with how many scenes have been built so far.
    void AfterFrame(long scenesBuilt);

private:
    RenderDevice& device_;
    size_t keptUnusedBytes_;
    long scenesBuilt_ = 0;
    int framesToTrim_ = 0;  // 0: nothing to do
};

}  // namespace hh
