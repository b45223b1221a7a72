#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/Log.h"

namespace hh::test {

// Collects the log lines written while it lives (through the log file; stderr is silenced).
class LogCapture {
public:
    LogCapture()
        : path_(::testing::TempDir() + "hh_log_" + std::to_string(::getpid()) + "_" + std::to_string(++counter_) +
                ".txt") {
        std::remove(path_.c_str());
        Log::SetQuiet(true);
        Log::OpenFile(path_);
    }
    ~LogCapture() {
        Log::CloseFile();
        Log::SetQuiet(false);
        std::remove(path_.c_str());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line so far as one text.
    std::string Text() const {
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    static inline int counter_ = 0;
    std::string path_;
};

}  // namespace hh::test
