#pragma once
#include <optional>
#include <string>

namespace hh {

// How a window draws: through the system's GL, or with the game's own software drawing. Where the machine has
// no graphics device, GL can only be a general software driver (Mesa's llvmpipe, with LLVM), which draws the
// same triangles slower and brings some 60 MiB of libraries; there the game draws them itself.
class DrawingChoice {
public:
    enum class Way { kAuto, kGraphicsDriver, kSoftware };

    // "auto", "gl" or "software"; empty for anything else.
    static std::optional<Way> Parse(const std::string& name);
    // Whether to draw in software: as chosen, or for auto on desktop Linux, when the device folder (/dev) holds
    // no graphics device (no dri node, no NVIDIA device) or LIBGL_ALWAYS_SOFTWARE asks GL for software drawing
    // anyway. Elsewhere auto draws through GL.
    static bool DrawsInSoftware(Way way, const std::string& deviceFolder = "/dev");
};

}  // namespace hh
