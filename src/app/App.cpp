#include "app/App.h"
#include "app/RenderShowcase.h"
#include "app/ReplayStart.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/GarageSceneBuilder.h"
#include "core/PhysicsLayers.h"
#include "platform/audio/AudioDevice.h"
#include "core/GameData.h"
#include "text/LocalizationManager.h"
#include "text/TextManager.h"
#include "flow/SplashLoader.h"
#include "platform/os/Device.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/os/FrameStats.h"
#include "platform/ui/FrameStatsOverlay.h"
#include "platform/store/SettingsListing.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameLoop.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/math/Random.h"
#include "platform/render/PictureCacheTrim.h"
#include "platform/render/DrawingChoice.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderWorld.h"
#include "platform/files/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/os/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "platform/render/GraphicsDriverWarmUp.h"
#include "platform/render/Window.h"
#include "flow/Autoplay.h"
#include "flow/ProcessState.h"
#include "flow/RunRecorder.h"
#include "flow/RunReplayer.h"
#include "core/RunRecordingCodec.h"
#include "platform/store/MemorySettingsStore.h"
#include "vehicle/Autopilot.h"

namespace hh {

namespace {

// The scenes now, in a list kept from frame to frame: the counts below are taken every frame.
const std::vector<Scene*>& ScenesNow(SceneManager& scenes) {
    static std::vector<Scene*> list;
    scenes.CollectScenes(list);
    return list;
}

int BodyCount(SceneManager& scenes) {
    int bodies = 0;
    for (Scene* s : ScenesNow(scenes))
        if (const auto* world = s->FindService<PhysicsWorld2D>()) bodies += world->BodyCount();
    return bodies;
}

int ObjectCount(SceneManager& scenes) {
    size_t objects = 0;
    for (Scene* s : ScenesNow(scenes)) objects += s->ObjectCount();
    return static_cast<int>(objects);
}

}  // namespace

int App::Run() {
    // Past a file size limit (ulimit -f) a write must fail, and be reported, rather than kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // Started first: it works while the save is read and the scenes are set up. What loads a library or starts
    // a thread goes before it, as those would wait for the driver's loading.
    GraphicsDriverWarmUp driverWarmUp;
    RenderDevice& device = RenderDevice::Instance();
    const bool drawInSoftware = DrawingChoice::DrawsInSoftware(
        DrawingChoice::Parse(options_.drawing).value_or(DrawingChoice::Way::kAuto));
    if (!options_.headless && !options_.printSettings) {
        Window::PrepareVideoSystem();
        device.ExpectWindow();
        if (!drawInSoftware) driverWarmUp.Start();
    }
    const std::string dataDir = options_.dataDir.empty() ? SqliteSettingsStore::DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!options_.printSettings) Log::OpenFile((std::filesystem::path(dataDir) / "log.txt").string());
    SqliteSettingsStore store(SqliteSettingsStore::FileIn(dataDir));
    if (options_.printSettings) {
        std::fputs(SettingsListing::Format(store).c_str(), stdout);
        return 0;
    }
    // A replay starts from what its file holds, in a save of its own that it leaves behind.
    std::optional<RunRecording> replay;
    MemorySettingsStore replayStore;
    // Before anything below sets up the run; freed before the stores its objects write to.
    Engine engine(ProcessState::ResetAll);
    SceneManager& scenes = engine.scenes;
    GameLoop& loop = engine.loop;
    Log::Info(std::string(HILLHAVOC_NAME) + " " + HILLHAVOC_VERSION + ", save in " + store.Path());
    // Without its pictures, sounds and texts the game would run blank: stop and say why.
    if (const std::string problem = Resources::AssetsProblem(); !problem.empty()) {
        Log::Error("cannot start: " + problem + "; set HILLHAVOC_ASSETS to the folder holding the game's assets");
        Log::CloseFile();
        return 1;
    }
    if (!options_.replayFile.empty()) {
        std::string error;
        replay = ReplayStart::Read(options_.replayFile, error);
        if (!replay) {
            Log::Error(error);
            std::fprintf(stderr, "hillhavoc: %s\n", error.c_str());
            Log::CloseFile();
            return 2;
        }
        ReplayStart::PrepareSave(*replay, replayStore);
        options_.scene = ReplayStart::SceneName(*replay);
        options_.windowWidth = replay->screenWidth;
        options_.windowHeight = replay->screenHeight;
        options_.autopilot = options_.autoplay = false;
        RunRecorder::replay = &*replay;
    } else {
        GameData::UseStore(store);
    }
    RunRecorder::recordFile = options_.recordFile;
    if (!replay) GameData::LoadControls(Input::Instance());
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
    if (replay) {
        Time::SetTargetFrameRate(replay->frameRate);
        Time::SetFixedDeltaTime(replay->physicsStep);
    }

    if (options_.seed) Random::Seed(*options_.seed);
    else Random::Seed(static_cast<uint64_t>(WallClockSeconds() * 1e9) ^ 0x9e3779b97f4a7c15ull);

    Autopilot::enabledForRuns = options_.autopilot || options_.autoplay;
    Autopilot::leavesResultScreen = options_.autoplay;
    PhysicsLayers::ApplyCollisionMatrix();  // after the engine's reset, which lets every layer meet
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

    FrameStats stats;
    if (!options_.frameStatsFile.empty() && !stats.WriteTo(options_.frameStatsFile)) return 2;

    Window window;
    Screen::SetSize(options_.windowWidth, options_.windowHeight);
    if (!options_.headless) {
        // Making the window's renderer takes a tenth of a second; the part of the garage's workshop that the
        // screen shows, the largest picture of the first screens, is decoded meanwhile.
        if (fromSplash || first == "menu")
            PreloadGarage({static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)});
        const bool fullscreen = options_.fullscreen || GameData::LoadFullScreen();
        if (!window.Open(HILLHAVOC_NAME, options_.windowWidth, options_.windowHeight, fullscreen, options_.fpsCap < 0,
                         &driverWarmUp, drawInSoftware)) {
            Log::Error("no window could be opened; use --headless to run without one");
            return 1;
        }
        device.AttachWindow(window);
        driverWarmUp.Release();
    } else if (!options_.screenshotFile.empty()) {
        // Headless pictures are drawn in software, only for the frame that is asked for.
        device.CreateOffscreen(options_.windowWidth, options_.windowHeight);
    }
    Screenshot screenshot(options_.screenshotFile, options_.screenshotAt);
    FocusNavigator::Instance().Highlight().SetSprite(Sprite::Load("ui/key_focus_frame.png"), 32.0f);

    AudioDevice::Instance().OpenForRun(options_.mute, options_.audioOut);

    bool quit = false;
    bool focused = true;
    Input& input = Input::Instance();
    input.Reset();
    FrameStatsOverlay* overlay = nullptr;  // made at the first F3
    auto resizeWindow = [&](int w, int h) {
        if (window.IsOpen()) window.Resize(w, h);
        else Log::Warn("a scripted resize needs a window; this run has none");
    };
    const auto screenSizeChanged = [&] {
        for (Scene* s : scenes.AllScenes()) s->BroadcastScreenSizeChanged();
    };
    loop.GetHooks().pollInput = [&] {
        input.BeginFrame();
        if (window.IsOpen()) {
            const Window::Events events = window.PumpEvents();
            if (events.quit) quit = true;
            if (events.resized) screenSizeChanged();
        }
        if (Device::QuitRequested()) quit = true;
        script.Apply(Time::RealtimeSinceStartup(), input, resizeWindow);
        if (input.WasPressed(Control::FullScreen) && window.IsOpen()) {
            window.SetFullScreen(!window.IsFullScreen());
            GameData::SetFullScreen(window.IsFullScreen());
        }
        // The settings' switch has stored the wish already; a window that cannot follow it says so.
        if (bool on = false; Device::TakeFullScreenRequest(on) && window.IsOpen()) {
            window.SetFullScreen(on);
            if (window.IsFullScreen() != on) GameData::SetFullScreen(window.IsFullScreen());
        }
        if (window.IsOpen() && window.TakeNewSize()) screenSizeChanged();  // resized or switched just now
        if (input.WasPressed(Control::FrameStats)) {
            if (!overlay) overlay = &FrameStatsOverlay::Create(scenes.KeepAliveScene(), stats);
            else overlay->Object().SetActive(!overlay->Object().ActiveSelf());
        }
        UIEventSystem::Instance().ProcessInput(input);
        FocusNavigator::Instance().ProcessInput(input, Time::UnscaledDeltaTime());
        if (input.HasFocus() != focused) {
            focused = input.HasFocus();
            if (!focused) UIEventSystem::Instance().CancelAll();
            for (Scene* s : scenes.AllScenes()) s->BroadcastFocus(focused);
        }
        if (replay) RunReplayer::UseInputOfFrame();
    };
    loop.GetHooks().physicsStep = [&](Scene& s) {
        const double start = WallClockSeconds();
        PhysicsWorld2D::StepScene(s);
        stats.AddPhysics(WallClockSeconds() - start);
    };
    loop.GetHooks().visibility = [&] {
        // After every update, so that the interface has taken the pointers it hit.
        RenderWorld::DispatchTaps(input);
        RenderWorld::UpdateVisibility();
    };
    loop.GetHooks().render = [&] {
        if (!device.IsReady()) return;
        const float now = Time::RealtimeSinceStartup();
        if (options_.headless && !screenshot.DueAt(now)) return;
        const double start = WallClockSeconds();
        RenderWorld::RenderFrame(scenes, device);
        UIRenderer::Draw(device);
        screenshot.TakeIfDue(device, now);
        device.EndFrame();
        stats.AddRender(WallClockSeconds() - start, device.DrawCallsThisFrame());
    };

    scenes.LoadSceneNow(first);
    // The bot's garage player outlives every scene, like a player's hands.
    if (options_.autoplay) scenes.KeepAliveScene().CreateObject("Autoplay").AddComponent<Autoplay>();

    PictureCacheTrim pictureTrim(device);
    long frame = 0;
    double last = WallClockSeconds();
    double frameStart = last;
    while (!quit) {
        const float target = 1.0f / static_cast<float>(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60);
        float dt = target;
        if (!options_.headless) {
            const double now = WallClockSeconds();
            dt = static_cast<float>(now - last);
            last = now;
            if (dt > 0.25f) dt = 0.25f;  // a stall (debugger, window drag) must not fast-forward the game
            dt = RunRecordingCodec::OnFrameTimeGrid(dt);  // what a recorded run keeps exactly
        }
        const double started = WallClockSeconds();
        // A replay's frames last as long as the recorded ones did.
        if (replay && frame < static_cast<long>(replay->frameTimes.size()))
            dt = replay->frameTimes[static_cast<std::size_t>(frame)];
        loop.RunFrame(dt);
        pictureTrim.AfterFrame(scenes.BuildCount());
        stats.EndFrame(started - frameStart, loop.StepsLastFrame(), BodyCount(scenes), ObjectCount(scenes));
        frameStart = started;
        ++frame;
        if (options_.frames >= 0 && frame >= options_.frames) break;
        if (options_.quitAfter >= 0.0f && Time::RealtimeSinceStartup() >= options_.quitAfter) break;
        if (options_.quitAfterRun && RunRecorder::runsEnded > 0) break;
        if (!options_.headless && options_.fpsCap != 0) {
            // Vsync usually paces the loop; this keeps to the target rate where it does not.
            const double cap = options_.fpsCap > 0 ? 1.0 / options_.fpsCap : target;
            const double spent = WallClockSeconds() - last;
            if (spent < cap) SleepSeconds(cap - spent);
        }
    }
    if (screenshot.Wanted())
        Log::Warn("the run ended before " + std::to_string(options_.screenshotAt) +
                  " s; no screenshot was written to " + options_.screenshotFile);
    // Objects go first, then the sounds and textures they used, then the window's renderer.
    scenes.UnloadEverything();
    AudioDevice::Instance().Close();
    device.Shutdown();
    Log::Info("quit after " + std::to_string(frame) + " frames");
    Log::CloseFile();
    return 0;
}

}  // namespace hh
