/*
 * Starts the game through GameStart with parsed flags, then plays it by queueing platform events
 * and running frames. Launch builds the argument list and start_; the stepping methods need
 * start_, because they call its AfterFrame after each engine frame. Taps, keys, pause and resume
 * each queue an event and run a frame through RunSeconds, so the event has a frame to be handled
 * in before the test goes on. The resource reader set in SetUp counts reads and serves replaced
 * levels, while SeedSave and SavedInt reach the save file through stores of their own.
 */
#include "tests/support/started_game.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"
#include "game/scenes/game_statics.h"

void StartedGameTest::SetUp() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    game::ResetGameStatics();
    // The process id too: another checkout's tests may run the same test at the same time.
    folder = std::filesystem::temp_directory_path() / ("orchardia-started-" + std::to_string(getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A failed run leaves its folder behind and process ids come round again, so an old save could
    // otherwise be found here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Resources::SetRoot(ORCHARDIA_ASSETS_DIR);
    // The executable's own reader, counted.
    engine::Resources::SetReader([this](const std::string& path, size_t cap) {
        // Counted before the lookup, so reads of replaced and missing files count too.
        ++reads_[path];
        if (auto it = replaced_.find(path); it != replaced_.end()) {
            return it->second ? engine::LoadedFile::Of(*it->second) : engine::LoadedFile::Missing();
        }
        return engine::ReadFileWithRWops(path, cap);
    });
}

void StartedGameTest::TearDown() {
    // What the game logged, for the failure's report.
    if (HasFailure()) {
        for (const std::string& line : engine::Log::Lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    }
    engine::Engine::Get().Shutdown();
    // The store is moved to memory before the folder that holds its save file is removed.
    engine::Engine::Get().Store().OpenInMemory();
    engine::Resources::SetReader(nullptr);
    // AwayFor's clock source holds this fixture's address, as the reader does, so both are
    // replaced before the fixture is destroyed.
    engine::WallClock::UseSystemClock();
    game::ResetGameStatics();
    engine::Log::SetEcho(true);
    if (!HasFailure()) std::filesystem::remove_all(folder);
}

void StartedGameTest::Launch(std::vector<std::string> flags) {
    std::vector<std::string> args = {"orchardia",          "--headless", "--data",
                                     ORCHARDIA_ASSETS_DIR, "--save",     folder.string()};
    bool clock = false;
    for (const std::string& flag : flags) clock = clock || flag == "--clock";
    // The default clock is added when the test gave none, so the parser does not meet the flag
    // twice.
    if (!clock) args.insert(args.end(), {"--clock", kNowText});
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken once the list is complete; a
    // later insert could move the strings.
    for (std::string& a : args) argv.push_back(a.data());
    // Starts from the defaults, so a second Launch does not keep flags of the first.
    options = CommandLine{};
    ASSERT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options).has_value());
    // Cleared before GameStart is built, so files it reads while starting are part of the count.
    reads_.clear();
    clockJump_ = 0;
    start_ = std::make_unique<GameStart>(options, platform, options.save);
}

void StartedGameTest::GoToMap() {
    // The house interstitial of the start-up shows its close button after a few seconds.
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* close = Find("HouseInterstitial/Close");
            return close != nullptr && close->activeInHierarchy();
        },
        15))
        << "no start-up interstitial to close";
    TapObject("HouseInterstitial/Close");
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* play = Find("Canvas/Play");
            return play != nullptr && play->activeInHierarchy();
        },
        10))
        << "the start screen's Play never showed";
    TapObject("Canvas/Play");
    ASSERT_TRUE(
        RunUntil([] { return engine::Engine::Get().ActiveSceneName() == "game" && game::LevelManager::THIS; }, 5));
    // Gives the new scene 30 more frames before the test touches the map.
    RunSeconds(0.5);
}

void StartedGameTest::RunSeconds(double seconds) {
    // The added half matters for the single-frame steps: 1.0 / 60 * 60 could come out just under 1
    // and be cut to no frame at all.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine::Engine::Get().RunFrame();
        start_->AfterFrame();
    }
}

void StartedGameTest::RunLongFrames(double seconds, double step) {
    // The small margin absorbs rounding in the sum: ten steps of 0.1 add up to slightly less than
    // 1, which would otherwise run an eleventh frame. A step that does not divide the time
    // overshoots, so 2.5 s in steps of 1 runs three frames. The step must be above zero or the
    // loop does not end.
    for (double done = 0; done + 1e-9 < seconds; done += step) {
        engine::Engine::Get().RunFrame(step);
        start_->AfterFrame();
    }
}

bool StartedGameTest::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (done()) return true;
        RunSeconds(1.0 / 60);
    }
    // The loop checks before each frame, so this last check catches a condition that the final
    // frame made true. With maxSeconds 0 no frame runs and this is the whole test.
    return done();
}

void StartedGameTest::Tap(engine::Vec2 canvas) {
    engine::PlatformEvent e;
    e.kind = engine::PlatformEvent::Kind::PointerDown;
    e.position = canvas;
    platform.Queue(e);
    RunSeconds(1.0 / 60);
    // The same event is sent again with its position kept, so the release lands where the press
    // did, one frame later.
    e.kind = engine::PlatformEvent::Kind::PointerUp;
    platform.Queue(e);
    RunSeconds(1.0 / 60);
}

void StartedGameTest::TapObject(const std::string& path) {
    engine::GameObject& object = Object(path);
    if (engine::Canvas::CanvasOf(object) != nullptr) {
        Tap(engine::Canvas::CanvasPointOf(object));
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    Tap(camera->WorldToScreenPoint(object.transform.position()));
}

void StartedGameTest::Key(const std::string& name) {
    engine::PlatformEvent e;
    e.kind = engine::PlatformEvent::Kind::KeyDown;
    e.key = name;
    platform.Queue(e);
    RunSeconds(1.0 / 60);
    e.kind = engine::PlatformEvent::Kind::KeyUp;
    platform.Queue(e);
    RunSeconds(1.0 / 60);
}

void StartedGameTest::PauseApp() {
    platform.Queue({.kind = engine::PlatformEvent::Kind::Pause});
    RunSeconds(1.0 / 60);
}

void StartedGameTest::ResumeApp() {
    platform.Queue({.kind = engine::PlatformEvent::Kind::Resume});
    RunSeconds(1.0 / 60);
}

void StartedGameTest::AwayFor(double seconds) {
    PauseApp();
    // The launch's clock, which runs with the frames, moved on by the time away.
    clockJump_ += seconds;
    const double start = options.clock.value_or(kNow);
    // The start is copied because it is a local, while clockJump_ is read through the fixture at
    // each call, so absences add up. After 10 s of frames and AwayFor(3600) the clock reads start
    // + 3610; AwayFor(60) next makes it start + 3670. The source is set between pause and resume,
    // so the resume frame already sees the later time.
    engine::WallClock::SetSource([this, start] { return start + engine::Time::unscaledTime() + clockJump_; });
    ResumeApp();
}

void StartedGameTest::SeedSave(const std::function<void(engine::KeyValueStore&)>& seed) {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((folder / "orchardia.db").string())) << store.LastProblem();
    store.SetInt("Lauched", 1);
    store.SetInt("Lifes", 5);
    // Runs after the defaults, so a seed that sets "Lifes" to 2 replaces the 5.
    seed(store);
    store.Save();
}

int StartedGameTest::SavedInt(const std::string& key, int fallback) {
    engine::KeyValueStore store;
    store.Open((folder / "orchardia.db").string());
    return store.GetInt(key, fallback);
}

engine::GameObject* StartedGameTest::Find(const std::string& path) {
    // A bare name is a root object ("Music", the music player, not a settings switch of that name).
    if (path.find('/') == std::string::npos) {
        engine::GameObject* root = nullptr;
        engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
            // The first root of that name wins; with no such root the search below covers nested
            // objects too.
            if (root == nullptr && o.transform.parent() == nullptr && o.name == path) root = &o;
        });
        if (root != nullptr) return root;
    }
    return engine::GameObject::FindIncludingInactive(path);
}

engine::GameObject& StartedGameTest::Object(const std::string& path) {
    engine::GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << "no object " << path;
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

std::string StartedGameTest::TextOf(const std::string& path) {
    auto* text = Object(path).GetComponent<engine::Text>();
    // An object without a Text gives this marker, which tells it apart from a label that is empty.
    return text != nullptr ? text->text : "<no text>";
}

bool StartedGameTest::IsOpen(const std::string& path) {
    engine::GameObject* object = Find(path);
    // An absent object counts as closed here, where Object would fail the test.
    return object != nullptr && object->activeInHierarchy();
}

int StartedGameTest::Reads(const std::string& resource) const {
    auto it = reads_.find(engine::Resources::PathOf(resource));
    return it == reads_.end() ? 0 : it->second;
}

void StartedGameTest::ReplaceLevel(int level, std::optional<std::string> text) {
    const std::string path = engine::Resources::PathOf(game::LevelResourcePath(level));
    replaced_[path] = text;
    // A missing level hides the .txt name as well. The reader consults the table on each call, so
    // the change holds from the next read on.
    if (!text) replaced_[path + ".txt"] = std::nullopt;
}
