#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "content/ContentRegistry.h"
#include "platform/AudioDevice.h"
#include "core/GameData.h"
#include "text/LocalizationManager.h"
#include "platform/Device.h"
#include "platform/SettingsListing.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/GameLoop.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TweenService.h"
#include "platform/Window.h"

namespace hh {

int App::Run() {
    const std::string dataDir = options_.dataDir.empty() ? SqliteSettingsStore::DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!options_.printSettings) Log::OpenFile((std::filesystem::path(dataDir) / "log.txt").string());
    SqliteSettingsStore store(SqliteSettingsStore::FileIn(dataDir));
    if (options_.printSettings) {
        std::fputs(SettingsListing::Format(store).c_str(), stdout);
        return 0;
    }
    Log::Info(std::string(HILLHAVOC_NAME) + " " + HILLHAVOC_VERSION + ", save in " + store.Path());
    GameData::UseStore(store);
    if (!options_.language.empty() && !LocalizationManager::OverrideLanguage(options_.language)) {
        std::fprintf(stderr, "hillhavoc: option --lang: unknown language '%s'\n", options_.language.c_str());
        return 2;
    }

    if (options_.seed) Random::Seed(*options_.seed);
    else Random::Seed(static_cast<uint64_t>(WallClockSeconds() * 1e9) ^ 0x9e3779b97f4a7c15ull);

    SceneManager scenes;
    SceneManager::SetCurrent(&scenes);
    RegisterGameScenes(scenes);
    std::string first = options_.scene.empty() ? FirstSceneName() : options_.scene;
    if (!scenes.IsRegistered(first)) {
        Log::Error("there is no scene called '" + first + "'");
        return 2;
    }

    Window window;
    if (!options_.headless && !window.Open(HILLHAVOC_NAME, options_.windowWidth, options_.windowHeight,
                                           options_.fullscreen)) {
        Log::Error("no window could be opened; use --headless to run without one");
        return 1;
    }

    AudioDevice::Instance().OpenForRun(options_.mute, options_.audioOut);

    GameLoop loop(scenes);
    bool quit = false;
    bool focused = true;
    loop.GetHooks().pollInput = [&] {
        if (!window.IsOpen()) return;
        Window::Events events = window.PumpEvents();
        if (events.quit) quit = true;
        if (Device::QuitRequested()) quit = true;
        if (events.focusChanged && events.focused != focused) {
            focused = events.focused;
            for (Scene* s : scenes.AllScenes()) s->BroadcastFocus(focused);
        }
    };
    loop.GetHooks().physicsStep = [](Scene& s) { PhysicsWorld2D::StepScene(s); };
    loop.GetHooks().tweens = [](float realSeconds) { TweenService::Instance().Tick(realSeconds); };
    loop.GetHooks().endOfFrame = [&](float realSeconds) { AudioDevice::Instance().RenderFrame(realSeconds); };
    loop.GetHooks().render = [&] {
        if (!window.IsOpen()) return;
        window.Clear(Color::Hex(0x2b2530));
        window.Present();
    };

    scenes.LoadSceneNow(first);

    long frame = 0;
    double last = WallClockSeconds();
    while (!quit) {
        const float target = 1.0f / static_cast<float>(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60);
        float dt = target;
        if (!options_.headless) {
            const double now = WallClockSeconds();
            dt = static_cast<float>(now - last);
            last = now;
            if (dt > 0.25f) dt = 0.25f;  // a stall (debugger, window drag) must not fast-forward the game
        }
        loop.RunFrame(dt);
        ++frame;
        if (options_.frames >= 0 && frame >= options_.frames) break;
        if (options_.quitAfter >= 0.0f && Time::RealtimeSinceStartup() >= options_.quitAfter) break;
        if (!options_.headless) {
            // Vsync usually paces the loop; this keeps to the target rate where it does not.
            const double spent = WallClockSeconds() - last;
            if (spent < target) SleepSeconds(target - spent);
        }
    }
    scenes.UnloadEverything();
    AudioDevice::Instance().Close();
    SceneManager::SetCurrent(nullptr);
    Log::Info("quit after " + std::to_string(frame) + " frames");
    Log::CloseFile();
    return 0;
}

}  // namespace hh
