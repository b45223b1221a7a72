#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/os/Log.h"

// Helpers shared by the fuzz targets. Each target is one libFuzzer program that hands its input to one
// loader the way the game does; a crash, hang, leak or sanitizer report is a fault in that loader.
namespace hh::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the fuzzer with a message when a property of the loader does not hold (a finding like a crash).
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// A folder of this process for files that a loader must read from disk, removed at exit; in memory where
// the system has a memory file system, since a file is written for every input.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        // Folders of earlier processes that ended without their exit handlers (fuzzer jobs, crashes) go
        // first; a process id can come round again.
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("hh_fuzz_", 0) == 0 && !std::filesystem::exists("/proc/" + name.substr(8), ec))
                std::filesystem::remove_all(entry.path(), ec);
        }
        std::filesystem::path d = base / ("hh_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Require(f != nullptr, "cannot write a scratch file");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Messages about bad input are expected by the thousand; they go nowhere.
inline void QuietLog() { Log::SetQuiet(true); }

}  // namespace hh::fuzz
