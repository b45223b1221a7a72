#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"

namespace hh::test {

// Collects the device log lines written while it lives (through the log's file), and keeps stderr quiet.
class LogCapture {
public:
    LogCapture() {
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("hh_log_" + std::to_string(::getpid()) + "_" + std::to_string(++count) + ".txt");
        std::filesystem::remove(path_);
        Log::SetQuiet(true);
        Log::OpenFile(path_.string());
    }
    ~LogCapture() {
        Log::CloseFile();
        Log::SetQuiet(false);
        std::filesystem::remove(path_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line so far; reopens the file so that later lines are kept too.
    std::string Text() {
        Log::CloseFile();
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        Log::OpenFile(path_.string());
        return text.str();
    }

private:
    std::filesystem::path path_;
};

inline std::string Fixture(const std::string& name) { return std::string(HILLHAVOC_TEST_FIXTURES) + "/text/" + name; }

}  // namespace hh::test
