/*
 * Each change in the scene count restarts a short countdown, whose end triggers one trim of unused
 * sprites, then textures.
 */
#include "platform/render/PictureCacheTrim.h"

#include <iomanip>
#include <sstream>

#include "platform/os/Log.h"
#include "platform/render/Sprite.h"

namespace hh {

void PictureCacheTrim::AfterFrame(long scenesBuilt) {
    if (scenesBuilt != scenesBuilt_) {
        scenesBuilt_ = scenesBuilt;
        framesToTrim_ = kFramesAfterBuild;
        return;
    }
    // With 2 set at a build, the next call leaves 1 and returns; the one after reaches 0 and
    // trims.
    if (framesToTrim_ == 0 || --framesToTrim_ > 0) return;
    // Must run first, since the device keeps textures with another holder.
    Sprite::ReleaseUnused();  // a cached sprite holds its texture
    if (const size_t released = device_.ReleaseUnusedTextures(keptUnusedBytes_)) {
        std::ostringstream line;
        line << "let go of " << std::fixed << std::setprecision(1) << released / 1048576.0
             << " MiB of pictures no scene uses";
        Log::Info(line.str());
    }
}

}  // namespace hh
