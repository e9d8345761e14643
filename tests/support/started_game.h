#pragma once
// The game as `orchardia` starts it: the flags read by the executable's own parser, then the
// engine, the store in a save folder of this test, the scenes and the first screen set up by
// the same GameStart the executable runs, on a headless platform whose input the test sends.
// Nothing is attached by hand: what a test finds here is what a player gets.
//
//   class MyTest : public StartedGameTest {};
//   TEST_F(MyTest, Something) {
//       SeedSave([](engine::KeyValueStore& s) { s.SetInt("Lifes", 2); });
//       Launch();          // the start screen, wall clock at kNow
//       GoToMap();         // the start-up interstitial closed, Play tapped
//       TapObject("LevelsMap/Levels/Level1");
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/orchardia/command_line.h"
#include "app/orchardia/game_start.h"
#include "engine/core/game_object.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/store/key_value_store.h"
#include "engine/time/wall_clock.h"

// Public, so the rows of a table can drive the game through a reference to the test.
class StartedGameTest : public ::testing::Test {
public:
    // The moment every launch's wall clock starts at, unless a test passes its own --clock.
    static constexpr const char* kNowText = "2026-03-14T09:30:00";
    static inline const double kNow = engine::WallClock::LocalSeconds(2026, 3, 14, 9, 30, 0);

    void SetUp() override;
    void TearDown() override;

    // Starts orchardia with `flags` after "--headless --data ASSETS --save FOLDER --clock kNow".
    void Launch(std::vector<std::string> flags = {});
    // From the start screen to the map the way a player gets there: the start-up
    // interstitial closed by its button, then Play.
    void GoToMap();

    // Frames of 1/60 s, each followed by GameStart's after-frame step, as the executable runs.
    void RunSeconds(double seconds);
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    // Long stretches of play in frames of `step` seconds (a slow phone), for the minutes a
    // life takes; the wall clock of --clock runs with them.
    void RunLongFrames(double seconds, double step = 1.0);

    // A tap (down, then up one frame later) at a canvas pixel, origin top-left.
    void Tap(engine::Vec2 canvas);
    // A tap where the player sees the object: a canvas widget, or a world object (a map node)
    // through the main camera.
    void TapObject(const std::string& path);
    void Key(const std::string& name);
    // The app sent to the background and brought back, as the phone does.
    void PauseApp();
    void ResumeApp();
    // Paused, `seconds` of wall clock pass with no frame, resumed.
    void AwayFor(double seconds);

    // Before Launch: the save a returning player left (Lauched = 1, five lives), with `seed`'s keys.
    void SeedSave(const std::function<void(engine::KeyValueStore&)>& seed);
    // What a fresh process would read from the save file.
    int SavedInt(const std::string& key, int fallback = -1);

    // Active or not; a bare name is a root object first. nullptr when absent.
    engine::GameObject* Find(const std::string& path);
    engine::GameObject& Object(const std::string& path);  // fails the test when absent
    std::string TextOf(const std::string& path);
    bool IsOpen(const std::string& path);
    // Times the file of `resource` ("Levels/7") was read since the launch or ResetReads.
    int Reads(const std::string& resource) const;
    void ResetReads() { reads_.clear(); }
    // Level `level`'s file reads `text` instead of the shipped one, or is missing (nullopt).
    void ReplaceLevel(int level, std::optional<std::string> text);

    engine::HeadlessPlatform platform;
    std::filesystem::path folder;
    CommandLine options;

private:
    std::unique_ptr<GameStart> start_;
    double clockJump_ = 0;
    std::map<std::string, int> reads_;
    std::map<std::string, std::optional<std::string>> replaced_;
};
