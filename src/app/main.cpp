/*
 * Parses the command line, answers help and version requests itself, and otherwise runs the App,
 * whose result becomes the exit code.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/os/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the file name is kept, so messages and the usage text do not show the folder the
    // program was started from.
    const std::string program = std::filesystem::path(argc > 0 ? argv[0] : "hillhavoc").filename().string();
    hh::ParseResult parsed = hh::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    const hh::LaunchOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(hh::UsageText(program).c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s %s\n", HILLHAVOC_NAME, HILLHAVOC_VERSION);
        return 0;
    }
    return hh::App(options).Run();
}
