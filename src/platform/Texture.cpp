/*
 * Destroying a texture releases its native or pending picture through RenderDevice.
 */
#include "platform/Texture.h"

#include "platform/RenderDevice.h"

namespace hh {

Texture::~Texture() {
    if (native_ || pending_) RenderDevice::Instance().ReleaseNative(*this);
}

}  // namespace hh
