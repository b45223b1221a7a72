/*
 * Checks that a log file which cannot be opened, or stops taking data midway, is reported on
 * stderr and that later messages still arrive there. The second failure needs a process-wide size
 * limit, so it is staged in a child process.
 */
#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using hh::Log;

namespace {

// In a child process: a log file that may not grow past 4 KiB, and lines until it is full.
[[noreturn]] void LogPastAFileSizeLimitAndExit(const std::string& path) {
    // By default this signal kills the process at the limit; ignored, the write fails with 'File
    // too large' instead, which the log can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit little{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &little);
    Log::SetQuiet(true);
    if (!Log::OpenFile(path)) _exit(2);
    // At least 10,000 characters, well past the 4096 bytes allowed.
    for (int i = 0; i < 100; ++i) Log::Info(std::string(100, 'x'));
    Log::SetQuiet(false);
    Log::Info("still logging");
    _exit(0);
}

}  // namespace

TEST(Log, ALogFileThatCannotBeWrittenIsSaidAndTheLogGoesOnToStderr) {
    char pattern[] = "/tmp/hh-log-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const fs::path folder = dir / "log.txt";
    // A folder in the file's place makes opening fail even for root, whom file permissions would
    // not stop.
    fs::create_directory(folder);
    testing::internal::CaptureStderr();
    Log::SetQuiet(false);
    const bool opened = Log::OpenFile(folder.string());
    Log::Info("still logging");
    Log::SetQuiet(true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_NE(said.find("cannot open the log file " + folder.string() + " (Is a directory)"), std::string::npos)
        << said;
    EXPECT_NE(said.find("still logging"), std::string::npos) << said;

    const std::string limited = (dir / "limited.txt").string();
    EXPECT_EXIT(LogPastAFileSizeLimitAndExit(limited), ::testing::ExitedWithCode(0),
                "cannot write the log file .*limited.txt \\(File too large\\).*\n.*still logging");
    fs::remove_all(dir);
}
