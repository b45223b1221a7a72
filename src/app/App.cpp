#include "app/App.h"
#include "app/RenderShowcase.h"

#include <cstdio>
#include <filesystem>

#include "content/ContentRegistry.h"
#include "platform/AudioDevice.h"
#include "core/GameData.h"
#include "text/LocalizationManager.h"
#include "text/TextManager.h"
#include "flow/SplashLoader.h"
#include "platform/Device.h"
#include "platform/SettingsListing.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Random.h"
#include "platform/RenderDevice.h"
#include "platform/RenderWorld.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/Time.h"
#include "platform/TweenService.h"
#include "platform/UIEventSystem.h"
#include "platform/UIRenderer.h"
#include "platform/Window.h"
#include "flow/Autoplay.h"
#include "vehicle/Autopilot.h"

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
    // The splash sets the language and the frame rate; a run that starts elsewhere does it here.
    const bool fromSplash = options_.scene.empty() || options_.scene == FirstSceneName();
    if (!fromSplash) {
        TextManager::InitLanguage(store);
        SplashLoader::ChooseFrameRate();
    }

    if (options_.seed) Random::Seed(*options_.seed);
    else Random::Seed(static_cast<uint64_t>(WallClockSeconds() * 1e9) ^ 0x9e3779b97f4a7c15ull);

    Autopilot::enabledForRuns = options_.autopilot || options_.autoplay;
    Autopilot::leavesResultScreen = options_.autoplay;
    SceneManager scenes;
    SceneManager::SetCurrent(&scenes);
    RegisterGameScenes(scenes);
    RegisterRenderShowcase(scenes);  // a developer scene, after the game's so that build indices stay
    std::string first = options_.scene.empty() ? FirstSceneName() : options_.scene;
    if (!scenes.IsRegistered(first)) {
        Log::Error("there is no scene called '" + first + "'");
        return 2;
    }

    // A bad input script stops the run before anything starts.
    InputScript script;
    if (!options_.inputFile.empty()) {
        std::string error;
        if (!script.Load(options_.inputFile, error)) {
            Log::Error(error);
            return 2;
        }
    }

    Window window;
    RenderDevice& device = RenderDevice::Instance();
    Screen::SetSize(options_.windowWidth, options_.windowHeight);
    if (!options_.headless) {
        if (!window.Open(HILLHAVOC_NAME, options_.windowWidth, options_.windowHeight, options_.fullscreen)) {
            Log::Error("no window could be opened; use --headless to run without one");
            return 1;
        }
        device.AttachWindow(window);
    } else if (!options_.screenshotFile.empty()) {
        // Headless pictures are drawn in software, only for the frame that is asked for.
        device.CreateOffscreen(options_.windowWidth, options_.windowHeight);
    }
    Screenshot screenshot(options_.screenshotFile, options_.screenshotAt);

    AudioDevice::Instance().OpenForRun(options_.mute, options_.audioOut);

    GameLoop loop(scenes);
    bool quit = false;
    bool focused = true;
    Input& input = Input::Instance();
    input.Reset();
    loop.GetHooks().pollInput = [&] {
        input.BeginFrame();
        if (window.IsOpen() && window.PumpEvents().quit) quit = true;
        if (Device::QuitRequested()) quit = true;
        script.Apply(Time::RealtimeSinceStartup(), input);
        UIEventSystem::Instance().ProcessInput(input);
        if (input.HasFocus() != focused) {
            focused = input.HasFocus();
            if (!focused) UIEventSystem::Instance().CancelAll();
            for (Scene* s : scenes.AllScenes()) s->BroadcastFocus(focused);
        }
    };
    loop.GetHooks().physicsStep = [](Scene& s) { PhysicsWorld2D::StepScene(s); };
    loop.GetHooks().tweens = [](float realSeconds) { TweenService::Instance().Tick(realSeconds); };
    loop.GetHooks().visibility = [&] {
        // After every update, so that the interface has taken the pointers it hit.
        RenderWorld::DispatchTaps(input);
        RenderWorld::UpdateVisibility();
    };
    loop.GetHooks().endOfFrame = [&](float realSeconds) { AudioDevice::Instance().RenderFrame(realSeconds); };
    loop.GetHooks().render = [&] {
        if (!device.IsReady()) return;
        const float now = Time::RealtimeSinceStartup();
        if (options_.headless && !screenshot.DueAt(now)) return;
        RenderWorld::RenderFrame(scenes, device);
        UIRenderer::Draw(device);
        screenshot.TakeIfDue(device, now);
        device.EndFrame();
    };

    scenes.LoadSceneNow(first);
    // The bot's garage player outlives every scene, like a player's hands.
    if (options_.autoplay) scenes.KeepAliveScene().CreateObject("Autoplay").AddComponent<Autoplay>();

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
    if (screenshot.Wanted())
        Log::Warn("the run ended before " + std::to_string(options_.screenshotAt) + " s; no screenshot was written to " +
                  options_.screenshotFile);
    // Objects go first, then the sounds and textures they used, then the window's renderer.
    scenes.UnloadEverything();
    AudioDevice::Instance().Close();
    device.Shutdown();
    SceneManager::SetCurrent(nullptr);
    Log::Info("quit after " + std::to_string(frame) + " frames");
    Log::CloseFile();
    return 0;
}

}  // namespace hh
