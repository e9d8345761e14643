#pragma once
// Sound through SDL_mixer. Channel 0 is the music voice (a looping chunk, so music can come
// from memory like every other clip); the other channels play one-shots, the oldest giving way
// when all are busy. Without a sound card every call is a quiet no-op.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kChannels = 24;
    static constexpr int kMusicChannel = 0;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False when no audio device could be opened (logged once).
    bool Available() const { return open_; }
    // Output samples the mixer has produced that were not silence, counted on the audio
    // thread; lets a headless run wait until what it played has really been heard.
    uint64_t AudibleSamplesMixed() const { return audible_.load(); }

    void LoadClip(int clipId, PcmData pcm) override;
    void UnloadClip(int clipId) override;
    void PlayOneShot(int clipId, float volume) override;
    void PlayMusic(int clipId, bool loop, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    Mix_Chunk* Find(int clipId) const;

    // The samples in the mixer's own format, or nothing when it needs SDL's converter.
    std::vector<int16_t> InMixerFormat(PcmData& pcm) const;

    bool open_ = false;
    int mixerRate_ = 0;
    Uint16 mixerFormat_ = 0;
    int mixerChannels_ = 0;
    std::map<int, Mix_Chunk*> clips_;
    // Samples of chunks made with Mix_QuickLoad_RAW, which plays them in place without owning
    // them: freed after their chunk.
    std::map<int, std::vector<int16_t>> rawSamples_;
    std::vector<uint64_t> startedAt_ = std::vector<uint64_t>(kChannels, 0);  // play order per channel
    uint64_t plays_ = 0;
    std::atomic<uint64_t> audible_{0};
};

}  // namespace engine
