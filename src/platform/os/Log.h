#pragma once
#include <string>

namespace hh {

// The device log: every line goes to stderr and, once a file is opened, to log.txt in the data folder.
// A log file that cannot be opened or written (a folder of that name, a full disk, a file size limit) is
// said once on stderr, also while quiet, and the log goes on to stderr alone.
class Log {
public:
    // False when the file cannot be opened for appending.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void Info(const std::string& line);
    static void Warn(const std::string& line);
    static void Error(const std::string& line);
    // Tests silence stderr; the file (if any) still gets every line.
    static void SetQuiet(bool quiet);
};

}  // namespace hh
