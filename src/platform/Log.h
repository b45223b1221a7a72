#pragma once
#include <string>

namespace hh {

// The device log: every line goes to stderr and, once a file is opened, to log.txt in the data folder.
class Log {
public:
    static void OpenFile(const std::string& path);
    static void CloseFile();
    static void Info(const std::string& line);
    static void Warn(const std::string& line);
    static void Error(const std::string& line);
    // Tests silence stderr; the file (if any) still gets every line.
    static void SetQuiet(bool quiet);
};

}  // namespace hh
