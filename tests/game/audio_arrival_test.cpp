// The windowed game does not wait for the synthesiser: its players start with silent clips, the
// rendered sounds arrive a few frames later, a track that was meant to be playing starts then,
// and the render is kept in the cache folder for the next start. Only the track playing is held:
// the other is read back from the cache when it is asked for.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "game/audio/audio_clips.h"
#include "game/audio/audio_objects.h"
#include "game/audio/music_base.h"
#include "game/audio/sound_base.h"

namespace {

namespace fs = std::filesystem;

class AudioArrivalTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetEcho(false);
        root_ = fs::temp_directory_path() / ("orchardia_arrival_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        game::SetAudioRendering(true);
        game::SetAudioCacheFolder((root_ / "cache").string());
        game::TakeRenderedAudio();  // a render an earlier test waited for would be ready at once
    }
    void TearDown() override {
        game::SetAudioRenderingInSlices(0);
        game::SetAudioCacheFolder("");
        game::SetAudioRendering(false);
        fs::remove_all(root_);
        engine::Log::SetEcho(true);
    }

    // A window-less SDL platform and engine with the two players built, as the start screen
    // builds them; runs frames until the sounds are in (false after 180 s: a sanitizer build on a loaded machine
    // renders slowly).
    struct Run {
        std::unique_ptr<engine::SdlPlatform> platform;
        bool silentAtFirst = false;
        bool arrived = false;
    };
    Run Start(bool playMusicAtOnce) {
        Run run;
        engine::SdlPlatform::Options options;
        options.assetsRoot = ORCHARDIA_ASSETS_DIR;
        options.prefPath = (root_ / "save").string();
        options.vsync = false;
        run.platform = engine::SdlPlatform::Create(options);
        if (!run.platform) return run;
        engine::Engine& eng = engine::Engine::Get();
        eng.Init(*run.platform, 1);
        eng.Store().OpenInMemory();
        eng.RegisterScene("start", [] { game::BuildAudioObjects(); });
        eng.LoadScene("start");
        run.silentAtFirst = !game::RenderedAudioReady() && Music().music[0]->length() == 0;
        if (playMusicAtOnce) Music().PlayTrack(0);
        run.arrived = RunUntil([] { return Music().music[0]->length() > 0; });
        return run;
    }
    static bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (done()) return true;
            engine::Engine::Get().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    void Stop(Run& run) {
        engine::Engine::Get().Shutdown();
        run.platform.reset();
    }
    static game::MusicBase& Music() { return *game::LiveMusicBase(); }

    fs::path root_;
};

TEST_F(AudioArrivalTest, SoundsArriveAfterTheFirstFramesAndTheTrackStartsThen) {
    Run run = Start(true);
    ASSERT_NE(run.platform, nullptr);
    EXPECT_TRUE(run.silentAtFirst) << "the first frames must not wait for the synthesiser";
    ASSERT_TRUE(run.arrived);
    EXPECT_GE(Music().music[0]->length(), 30.0f);
    for (std::string_view field : game::SoundBase::FieldNames()) {
        SCOPED_TRACE(std::string(field));
        game::SoundBase& sound = *game::LiveSoundBase();
        if (game::SoundBase::Clip* clip = sound.ClipField(field)) {
            EXPECT_GT((*clip)->length(), 0.03f);
        }
        if (game::SoundBase::ClipList* list = sound.ListField(field)) {
            for (const auto& clip : *list) {
                EXPECT_GT(clip->length(), 0.03f);
            }
        }
    }
    EXPECT_TRUE(Mix_Playing(engine::SdlAudioDevice::kMusicChannel)) << "the map's track plays once it exists";
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "cache"), fs::directory_iterator()), 2);
    EXPECT_EQ(Music().music[1]->length(), 0) << "the level's track is not held while the map's plays";

    // A level starts: the map's track is let go, the level's is read back and plays.
    Music().PlayTrack(1);
    EXPECT_EQ(Music().music[0]->length(), 0);
    ASSERT_TRUE(RunUntil([] { return Music().music[1]->length() > 0; }));
    EXPECT_GE(Music().music[1]->length(), 30.0f);
    EXPECT_TRUE(Mix_Playing(engine::SdlAudioDevice::kMusicChannel)) << "the level's track plays once it is back";
    const float trackLength = Music().music[1]->length();
    Stop(run);

    // The next start reads the same sounds back instead of rendering them.
    const auto modified = fs::last_write_time(*fs::directory_iterator(root_ / "cache"));
    Run again = Start(false);
    ASSERT_TRUE(again.arrived);
    EXPECT_EQ(Music().music[1]->length(), trackLength);
    EXPECT_FALSE(Mix_Playing(engine::SdlAudioDevice::kMusicChannel)) << "no track was asked for";
    EXPECT_EQ(fs::last_write_time(*fs::directory_iterator(root_ / "cache")), modified);
    Stop(again);
}

// The browser has no thread to render on: the same sounds are made on the main thread a slice
// per frame, byte for byte what the threads make, and still arrive after the first frames.
TEST_F(AudioArrivalTest, RenderedInSlicesBetweenFramesTheSoundsAreTheSame) {
    Run threaded = Start(false);
    ASSERT_TRUE(threaded.arrived);
    Stop(threaded);

    game::SetAudioRenderingInSlices(0.02);
    game::SetAudioCacheFolder((root_ / "sliced").string());
    Run sliced = Start(true);
    ASSERT_TRUE(sliced.arrived);
    EXPECT_TRUE(sliced.silentAtFirst);
    EXPECT_TRUE(Mix_Playing(engine::SdlAudioDevice::kMusicChannel));
    Stop(sliced);

    auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "cache")) {
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path twin = root_ / "sliced" / entry.path().filename();
        ASSERT_TRUE(fs::exists(twin));
        EXPECT_TRUE(read(entry.path()) == read(twin));
        ++files;
    }
    EXPECT_EQ(files, 2);
}

}  // namespace
