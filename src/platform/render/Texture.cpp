/*
 * Hands a texture with a native handle or pending pixels back to the device on destruction.
 */
#include "platform/render/Texture.h"

#include "platform/render/RenderDevice.h"

namespace hh {

Texture::~Texture() {
    if (native_ || pending_) RenderDevice::Instance().ReleaseNative(*this);
}

}  // namespace hh
