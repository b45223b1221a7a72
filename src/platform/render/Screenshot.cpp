/*
 * Saves one frame through the render device once its moment has come, and separately decodes a
 * picture file into a tightly packed pixel buffer. The first path makes a single attempt; the
 * second keeps no state and reports failure by its return value.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/os/Log.h"
#include "platform/render/RenderDevice.h"

namespace hh {

void Screenshot::TakeIfDue(RenderDevice& device, float realtimeSeconds) {
    if (!DueAt(realtimeSeconds)) return;
    // Set before the save, so that a failed write is not tried again on every later frame.
    taken_ = true;
    if (device.SavePng(file_)) Log::Info("screenshot written to " + file_);
}

bool Screenshot::ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("cannot read the picture " + path + ": " + IMG_GetError());
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Error("cannot convert the picture " + path + ": " + SDL_GetError());
        return false;
    }
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch can be larger than width * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                    static_cast<unsigned char*>(converted->pixels) + y * converted->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace hh
