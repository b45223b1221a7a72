#include "platform/render/PictureCacheTrim.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/render/Sprite.h"

namespace hh {

void PictureCacheTrim::AfterFrame(long scenesBuilt) {
    if (scenesBuilt != scenesBuilt_) {
        scenesBuilt_ = scenesBuilt;
        framesToTrim_ = kFramesAfterBuild;
        return;
    }
    if (framesToTrim_ == 0 || --framesToTrim_ > 0) return;
    Sprite::ReleaseUnused();  // a cached sprite holds its texture
    if (const size_t released = device_.ReleaseUnusedTextures(keptUnusedBytes_))
        Log::Info("let go of " + std::to_string(released >> 20) + " MiB of pictures no scene uses");
}

}  // namespace hh
