// The memory soak: the bot plays every section of every stage, round after round, in one process, going
// from each result screen to the garage and from the garage into the next section the way a player does
// (loading scenes, background loads, the save written through SQLite, the final mix rendered). The
// resident memory is sampled after each run; after the first round has filled the caches it must stay
// flat. Prints one line per run and a verdict; the exit status is 1 when the memory grew.
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/SceneController.h"
#include "flow/SplashLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/math/Random.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/os/Screen.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "platform/render/Window.h"
#include "text/TextManager.h"
#include "vehicle/Autopilot.h"

namespace {

using namespace hh;

struct Options {
    int rounds = 10;
    int renderEvery = 120;         // draw every n-th frame offscreen (software drawing is slow); 0: never
    float longestRun = 180.0f;     // seconds of game time after which a run that has not ended is left
    float resultSeconds = 3.0f;    // time on the result screen before going to the garage
    float garageSeconds = 1.5f;    // time in the garage before playing the next section
    double allowedGrowthMb = 2.0;  // growth after the first round that still counts as flat
};

constexpr float kFrame = 1.0f / 60.0f;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap: unlike the resident size, free memory the allocator keeps does not
// count, so a leak shows apart from the allocator's own growth.
double HeapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](double& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtod(argv[++i], &end);
            return *end == '\0';
        };
        double v = 0;
        if (arg == "--rounds" && next(v)) o.rounds = static_cast<int>(v);
        else if (arg == "--render-every" && next(v)) o.renderEvery = static_cast<int>(v);
        else if (arg == "--longest-run" && next(v)) o.longestRun = static_cast<float>(v);
        else if (arg == "--allowed-growth-mb" && next(v)) o.allowedGrowthMb = v;
        else {
            std::fprintf(stderr,
                         "Usage: %s [--rounds N] [--render-every N] [--longest-run SECONDS] [--allowed-growth-mb MB]\n"
                         "  The bot plays the 18 sections N times (default 10) in one process and the resident\n"
                         "  memory is printed after every run; exit status 1 when it grew after the first round.\n",
                         argv[0]);
            return false;
        }
    }
    return o.rounds >= 2;
}

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), loop_(scenes_) {}

    int Run() {
        const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                              ("hh_soak_" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        int status = 0;
        {
            SqliteSettingsStore store(SqliteSettingsStore::FileIn(dataDir.string()));
            status = Play(store);
        }
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        return status;
    }

private:
    int Play(SqliteSettingsStore& store) {
        Log::SetQuiet(true);
        GameData::UseStore(store);
        GameData::SetShowTutorial(false);
        GameData::SetIntro(false);
        // Fully upgraded cars reach the finish, so that runs end both ways and stages are passed.
        for (int car = 0; car < GameData::kCarCount; ++car) {
            std::array<int, kCarUpgradeKinds> levels{};
            for (int kind = 0; kind < kCarUpgradeKinds; ++kind) levels[kind] = GameData::GetMaxUpdateLevel(kind);
            GameData::SetUpgradeLevels(car, levels);
        }
        TextManager::InitLanguage(store);
        SplashLoader::ChooseFrameRate();
        Random::Seed(3);
        Autopilot::enabledForRuns = true;
        PhysicsLayers::ApplyCollisionMatrix();
        SceneManager::SetCurrent(&scenes_);
        RegisterGameScenes(scenes_);
        Screen::SetSize(1280, 720);
        if (options_.renderEvery > 0) RenderDevice::Instance().CreateOffscreen(1280, 720);
        AudioDevice::Instance().Open(AudioDevice::Mode::Loopback);
        WireLoop();

        scenes_.LoadSceneNow("menu");
        Frames(options_.garageSeconds);
        std::vector<long> roundEnd;
        std::vector<double> heapEnd;
        for (int round = 1; round <= options_.rounds; ++round) {
            long peak = 0;
            for (int stage = 1; stage <= GameData::kStageCount; ++stage)
                for (int section = 1; section <= GameData::kSectionsPerStage; ++section) {
                    const std::string outcome = PlaySection(stage, section);
                    const long kb = ResidentKb();
                    peak = std::max(peak, kb);
                    std::printf("round %2d  lvl_%d_%d  %-28s RSS %7.1f MB\n", round, stage, section, outcome.c_str(),
                                kb / 1024.0);
                    std::fflush(stdout);
                }
            roundEnd.push_back(ResidentKb());
            heapEnd.push_back(HeapInUseMb());
            std::printf("round %2d  end RSS %.1f MB, peak %.1f MB, heap in use %.2f MB\n", round,
                        roundEnd.back() / 1024.0, peak / 1024.0, heapEnd.back());
        }
        scenes_.UnloadEverything();
        AudioDevice::Instance().Close();
        RenderDevice::Instance().Shutdown();
        SceneManager::SetCurrent(nullptr);
        return Verdict(roundEnd, heapEnd);
    }

    // Plays one section from the garage and returns to the garage; says how the run ended.
    std::string PlaySection(int stage, int section) {
        GameData::SetActualLevelId(stage);
        GameData::SetActualSectionId(section);
        const std::string name = "lvl_" + std::to_string(stage) + "_" + std::to_string(section);
        GameController::PlayGame();
        // The loading scene opens the section in the background and activates it when it is ready.
        float waited = 0.0f;
        while (!IsActive(name) || !LevelController::Instance()) {
            Frames(kFrame);
            if ((waited += kFrame) > 30.0f) return "never loaded";
        }
        const float start = Time::RealtimeSinceStartup();
        while (!LevelController::gameLost && Time::RealtimeSinceStartup() - start < options_.longestRun) Frames(kFrame);
        char outcome[64];
        std::snprintf(outcome, sizeof outcome, "%s after %.0f s", Outcome(), Time::RealtimeSinceStartup() - start);
        Frames(options_.resultSeconds);
        SceneController::LoadScene("menu", LoadingScene::GameToMenu);
        waited = 0.0f;
        while (!IsActive("menu") && (waited += kFrame) < 30.0f) Frames(kFrame);
        Frames(options_.garageSeconds);
        return outcome;
    }

    // A finished run measures its distance to the finish, a lost one to where the car stopped.
    const char* Outcome() const {
        if (!LevelController::gameLost) return "left unfinished";
        const GameObject* start = scenes_.ActiveScene()->Find("startPosition");
        const GameObject* finish = scenes_.ActiveScene()->Find("finishPosition");
        if (!start || !finish) return "ended";
        const float course = std::fabs(finish->GetTransform().Position().x - start->GetTransform().Position().x);
        return std::fabs(LevelController::distance - course) < 1e-3f ? "finished" : "lost";
    }

    bool IsActive(const std::string& name) const {
        return scenes_.ActiveScene() && scenes_.ActiveScene()->Name() == name;
    }

    void Frames(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
            loop_.RunFrame(kFrame);
            ++frame_;
        }
    }

    // The frame as the game's loop runs it headless (see App), drawing offscreen every few frames.
    void WireLoop() {
        Input& input = Input::Instance();
        input.Reset();
        GameLoop::Hooks& hooks = loop_.GetHooks();
        hooks.pollInput = [&input] {
            input.BeginFrame();
            UIEventSystem::Instance().ProcessInput(input);
        };
        hooks.physicsStep = [](Scene& s) { PhysicsWorld2D::StepScene(s); };
        hooks.tweens = [](float realSeconds) { TweenService::Instance().Tick(realSeconds); };
        hooks.visibility = [&input] {
            RenderWorld::DispatchTaps(input);
            RenderWorld::UpdateVisibility();
        };
        hooks.endOfFrame = [](float realSeconds) { AudioDevice::Instance().RenderFrame(realSeconds); };
        hooks.render = [this] {
            RenderDevice& device = RenderDevice::Instance();
            if (options_.renderEvery <= 0 || frame_ % options_.renderEvery != 0 || !device.IsReady()) return;
            RenderWorld::RenderFrame(scenes_, device);
            UIRenderer::Draw(device);
            device.EndFrame();
        };
    }

    int Verdict(const std::vector<long>& roundEnd, const std::vector<double>& heapEnd) const {
        // The first round loads every stage's pictures and sounds once; from then on nothing may pile up.
        const double first = roundEnd[0] / 1024.0, last = roundEnd.back() / 1024.0;
        const double growth = last - first;
        const bool flat = growth <= options_.allowedGrowthMb;
        const size_t rounds = roundEnd.size() - 1;
        std::printf(
            "RSS after round 1 %.1f MB, after round %zu %.1f MB: %+.1f MB over %zu rounds (%+.2f MB a round); "
            "heap in use %+.2f MB: %s\n",
            first, roundEnd.size(), last, growth, rounds, growth / double(rounds), heapEnd.back() - heapEnd[0],
            flat ? "flat" : "GROWING");
        return flat ? 0 : 1;
    }

    Options options_;
    SceneManager scenes_;
    GameLoop loop_;
    long frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    return Soak(options).Run();
}
