/*
 * Info, Warn and Error funnel into Write, which holds one mutex across both outputs so that lines
 * from different threads do not mix.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace hh {
namespace {
std::FILE* g_file = nullptr;
bool g_quiet = false;
std::mutex g_mutex;

void Write(const char* level, const std::string& line) {
    std::lock_guard lock(g_mutex);
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
    if (g_file) {
        std::fprintf(g_file, "[%s] %s\n", level, line.c_str());
        // Flushed line by line, so a crash of the process loses nothing already logged.
        std::fflush(g_file);
    }
}
}  // namespace

void Log::OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    // Appends to an existing file; a failed open leaves null, and Write then skips the file.
    g_file = std::fopen(path.c_str(), "a");
}

void Log::CloseFile() {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::Info(const std::string& line) { Write("info", line); }
void Log::Warn(const std::string& line) { Write("warn", line); }
void Log::Error(const std::string& line) { Write("error", line); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace hh
