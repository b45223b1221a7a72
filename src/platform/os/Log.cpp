/*
 * Sends lines to stderr and to an optional append-mode file, both under one mutex so lines from
 * several threads do not mix. Info, Warn and Error all go through Write, which drops the file
 * after the first failed write and carries on with stderr.
 */
#include "platform/os/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace hh {
namespace {
std::FILE* g_file = nullptr;
std::string g_path;
bool g_quiet = false;
std::mutex g_mutex;

void Say(const char* level, const std::string& line) {
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}

// About the log file itself: said on stderr even while the log is quiet, since nothing else will say it.
void SayAlways(const std::string& line) { std::fprintf(stderr, "[error] %s\n", line.c_str()); }

// Reports its own failure through SayAlways rather than Log::Error, which would lock g_mutex a
// second time on the same thread.
void Write(const char* level, const std::string& line) {
    std::lock_guard lock(g_mutex);
    Say(level, line);
    if (!g_file) return;
    // Cleared so that a leftover errno from earlier work is not given as the reason.
    errno = 0;
    // Flushing each line hands it to the system at once, so it survives a crash of the process and
    // a full disk shows up here.
    const bool written = std::fprintf(g_file, "[%s] %s\n", level, line.c_str()) >= 0 && std::fflush(g_file) == 0;
    if (written) return;
    const std::string reason = errno ? std::strerror(errno) : "write failed";
    std::fclose(g_file);
    g_file = nullptr;
    SayAlways("cannot write the log file " + g_path + " (" + reason + "); the log goes to stderr only");
}
}  // namespace

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_path = path;
    g_file = std::fopen(path.c_str(), "a");
    if (g_file) return true;
    SayAlways("cannot open the log file " + path + " (" + std::strerror(errno) + "); the log goes to stderr only");
    return false;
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
