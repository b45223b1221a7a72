#include "platform/render/DrawingChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace hh {

namespace {

// A switch set as Mesa reads its own: 1, y, yes, t or true, in any case.
bool SwitchedOn(const char* value) {
    if (!value) return false;
    std::string v(value);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v == "1" || v == "y" || v == "yes" || v == "t" || v == "true";
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists(devices / "nvidia0", ec) || std::filesystem::exists(devices / "nvidiactl", ec);
}

}  // namespace

std::optional<DrawingChoice::Way> DrawingChoice::Parse(const std::string& name) {
    if (name == "auto") return Way::kAuto;
    if (name == "gl") return Way::kGraphicsDriver;
    if (name == "software") return Way::kSoftware;
    return std::nullopt;
}

bool DrawingChoice::DrawsInSoftware(Way way, const std::string& deviceFolder) {
    if (way != Way::kAuto) return way == Way::kSoftware;
#if defined(__linux__) && !defined(__ANDROID__)
    return SwitchedOn(std::getenv("LIBGL_ALWAYS_SOFTWARE")) || !HasGraphicsDevice(deviceFolder);
#else
    // Phones and other systems always have GL drawn by their GPU, whose devices are not dri nodes.
    (void)deviceFolder;
    return false;
#endif
}

}  // namespace hh
