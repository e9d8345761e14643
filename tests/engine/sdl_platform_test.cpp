// The SDL platform on SDL's dummy drivers: a window-less run still draws, polls and plays.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Never open a real window or sound card from a test run.
void UseDummyDrivers() {
    // SDL reads these when it starts its video and audio, so they must be set before a platform or
    // audio device is created. The last argument overwrites values already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

PcmData Silence(double seconds) {
    PcmData pcm;
    pcm.samples.assign(static_cast<size_t>(pcm.sampleRate * seconds), 0);
    return pcm;
}

TEST(SdlPlatform, OpensPollsPresentsAndHonoursTheSaveFolder) {
    UseDummyDrivers();
    Log::SetEcho(false);
    // The process id keeps parallel runs apart, and the nested folder does not exist yet, so
    // creating the platform has to make both levels.
    fs::path save = fs::temp_directory_path() / ("orchardia_save_" + std::to_string(::getpid())) / "nested";
    SdlPlatform::Options options;
    options.assetsRoot = ORCHARDIA_ASSETS_DIR;
    options.prefPath = save.string();
    auto platform = SdlPlatform::Create(options);
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->Headless());
    EXPECT_EQ(platform->WindowSize(), Vec2(450, 800));
    EXPECT_EQ(platform->PrefPath(), save.string() + "/");
    EXPECT_TRUE(fs::is_directory(save));

    std::vector<PlatformEvent> events;
    // Takes away the events that opening the window may have queued; otherwise the next poll could
    // return more than the quit.
    platform->PollEvents(events);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    events.clear();
    platform->PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PlatformEvent::Kind::Quit);
    // 450 x 800 is exactly 9:16, so a window click maps straight onto the canvas.
    EXPECT_EQ(platform->WindowToCanvas({225, 400}), Vec2(360, 640));

    DrawList list;
    platform->Present(list);
    double dt = platform->FrameSeconds();
    EXPECT_GE(dt, 0.0);
    EXPECT_LE(dt, 0.1);

    // The platform is shut down before the folder it was given is deleted.
    platform.reset();
    fs::remove_all(save.parent_path());
    Log::SetEcho(true);
}

TEST(SdlAudio, OneShotsShareTheEffectChannelsAndTheOldestGivesWay) {
    UseDummyDrivers();
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.Available());
    // Five seconds of sound outlast the test, so a channel is still busy when it is counted.
    audio.LoadClip(1, Silence(5));
    audio.LoadClip(2, Silence(5));
    audio.LoadClip(3, Silence(5));
    audio.PlayMusic(3, true, 0.5f);
    EXPECT_TRUE(Mix_Playing(SdlAudioDevice::kMusicChannel));
    Mix_Chunk* music = Mix_GetChunk(SdlAudioDevice::kMusicChannel);

    // One short of the channel count, because music already holds a channel; together they fill
    // the mixer.
    for (int i = 0; i < SdlAudioDevice::kChannels - 1; ++i) audio.PlayOneShot(1, 1);
    EXPECT_EQ(Mix_Playing(-1), SdlAudioDevice::kChannels);
    Mix_Chunk* first = Mix_GetChunk(1);
    // With no channel free, the first one-shot on channel 1 is replaced. Channel 2 still plays
    // clip 1, whose chunk is shared by its one-shots, so it equals the remembered pointer.
    audio.PlayOneShot(2, 1);
    EXPECT_NE(Mix_GetChunk(1), first) << "the oldest one-shot made room";
    EXPECT_EQ(Mix_GetChunk(2), first);
    EXPECT_EQ(Mix_GetChunk(SdlAudioDevice::kMusicChannel), music) << "music keeps its voice";
    // Asking with -1 reads the volume without changing it; 0.5 of SDL_mixer's full 128 is 64.
    EXPECT_EQ(Mix_Volume(SdlAudioDevice::kMusicChannel, -1), 64);

    audio.PlayOneShot(99, 1);  // unknown clips are ignored
    // A negative clip number stops the music.
    audio.PlayMusic(-1, true, 1);
    EXPECT_FALSE(Mix_Playing(SdlAudioDevice::kMusicChannel));
}

TEST(SdlAudio, BadClipsAreReportedNotLoaded) {
    UseDummyDrivers();
    Log::SetEcho(false);
    SdlAudioDevice audio;
    size_t mark = Log::Mark();
    PcmData bad = Silence(0.1);
    // Sound with no channels cannot be played, so loading must refuse it and log the clip's
    // number, and the later one-shot must find nothing to play.
    bad.channels = 0;
    audio.LoadClip(5, bad);
    EXPECT_TRUE(Log::ContainsSince(mark, "Sound clip 5 not loaded"));
    audio.PlayOneShot(5, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
