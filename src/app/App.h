#pragma once
#include "app/CommandLine.h"

namespace hh {

// Owns the window, the scenes and the loop for one run of the game.
class App {
public:
    explicit App(LaunchOptions options) : options_(std::move(options)) {}
    // Runs until the player quits or a --frames / --quit-after limit is reached. Returns the exit code.
    int Run();

private:
    LaunchOptions options_;
};

}  // namespace hh
