/*
 * Plays clips held in memory through SDL_mixer. LoadClip turns samples into a chunk stored by id,
 * either pointing straight at samples kept here or converted by way of a WAV image, and the play
 * calls look chunks up by that id. One-shots share the channels above the music voice and use a
 * running play number to find the oldest. A callback on the audio thread counts audible output, so
 * that counter is atomic.
 */
#include "engine/platform/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

// Writes the low byte first whatever the machine's byte order, as WAV requires.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 255));
    out.push_back(static_cast<char>((v >> 8) & 255));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// A RIFF WAVE image of the samples, so SDL_mixer converts them to the device format itself.
std::string ToWav(const PcmData& pcm) {
    uint32_t channels = static_cast<uint32_t>(pcm.channels);
    uint32_t rate = static_cast<uint32_t>(pcm.sampleRate);
    uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::string wav = "RIFF";
    // Counts what follows this field: 36 header bytes plus the data. 100 mono samples make 200
    // data bytes, so 236 here and 244 in the whole image.
    Put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // integer PCM
    Put16(wav, channels);
    Put32(wav, rate);
    Put32(wav, rate * channels * 2);
    Put16(wav, channels * 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, dataBytes);
    for (int16_t s : pcm.samples) Put16(wav, static_cast<uint16_t>(s));
    return wav;
}

}  // namespace

// On failure open_ stays false and whatever was started is undone, so the destructor has nothing
// to close.
SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No audio ({}): the game runs silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("No audio ({}): the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_QuerySpec(&mixerRate_, &mixerFormat_, &mixerChannels_);
    Mix_AllocateChannels(kChannels);
    // Keeps Mix_PlayChannel(-1) and Mix_GroupAvailable off the music voice.
    Mix_ReserveChannels(1);
    Mix_SetPostMix(
        [](void* self, Uint8* stream, int bytes) {
            const auto* samples = reinterpret_cast<const int16_t*>(stream);
            uint64_t audible = 0;
            // Summed locally first, so the atomic is touched once per buffer rather than once per
            // sample.
            for (int i = 0; i < bytes / 2; ++i) audible += samples[i] != 0;
            static_cast<SdlAudioDevice*>(self)->audible_ += audible;
        },
        this);
}

// The callback holds this pointer, so it is removed first. Chunks are freed before the raw samples
// they may point at, and the mixer closes after both.
SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : clips_) Mix_FreeChunk(chunk);
    rawSamples_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Find(int clipId) const {
    auto it = clips_.find(clipId);
    return it == clips_.end() ? nullptr : it->second;
}

// The new chunk is made before the old one is touched, so bad input or a failed load leaves the
// earlier clip under this id playable.
void SdlAudioDevice::LoadClip(int clipId, PcmData pcm) {
    if (!open_) return;
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 || pcm.samples.empty()) {
        Log::Error("Sound clip {} not loaded: {} channels at {} Hz, {} samples", clipId, pcm.channels, pcm.sampleRate,
                   pcm.samples.size());
        return;
    }
    // Usually the clip needs no more than its mono samples doubled: one copy of it is kept.
    // Otherwise SDL's converter makes the chunk from a WAV image (and a few transient copies).
    std::vector<int16_t> raw = InMixerFormat(pcm);  // may take pcm's samples
    Mix_Chunk* chunk = nullptr;
    if (!raw.empty()) {
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(raw.data()), static_cast<Uint32>(raw.size() * 2));
    } else {
        std::string wav = ToWav(pcm);
        // The mixer copies the sound while loading, so wav need not outlive this call; the final 1
        // has it close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        Log::Error("Sound clip {} not loaded: {}", clipId, Mix_GetError());
        return;
    }
    // Must come before rawSamples_ changes below: the old chunk may still be playing from that
    // buffer.
    if (Mix_Chunk* old = Find(clipId)) Mix_FreeChunk(old);  // also stops channels still playing it
    clips_[clipId] = chunk;
    if (raw.empty()) {
        rawSamples_.erase(clipId);
    } else {
        rawSamples_[clipId] = std::move(raw);  // the vector's buffer moves with it: the chunk still points at it
    }
}

void SdlAudioDevice::UnloadClip(int clipId) {
    if (Mix_Chunk* chunk = Find(clipId)) Mix_FreeChunk(chunk);  // also stops channels still playing it
    clips_.erase(clipId);
    rawSamples_.erase(clipId);
}

// An empty result means the format does not match, since LoadClip has already refused empty clips;
// pcm is then left whole for ToWav. A stereo match moves the samples out of pcm, while mono is
// doubled: {5, -3} becomes {5, 5, -3, -3}.
std::vector<int16_t> SdlAudioDevice::InMixerFormat(PcmData& pcm) const {
    if (mixerFormat_ != AUDIO_S16SYS || mixerChannels_ != 2 || mixerRate_ != pcm.sampleRate) return {};
    if (pcm.channels == 2) return std::move(pcm.samples);
    std::vector<int16_t> stereo(pcm.samples.size() * 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = pcm.samples[i];
    return stereo;
}

// Takes the lowest idle channel above the music voice. If all are busy, the one with the smallest
// play number is cut off: a channel stamped 8 yields before one stamped 9.
void SdlAudioDevice::PlayOneShot(int clipId, float volume) {
    Mix_Chunk* chunk = Find(clipId);
    if (!open_ || !chunk || volume <= 0) return;
    int channel = -1;
    for (int c = kMusicChannel + 1; c < kChannels && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) {
        channel = kMusicChannel + 1;
        for (int c = channel + 1; c < kChannels; ++c)
            if (startedAt_[c] < startedAt_[channel]) channel = c;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    // Stamped only when playback started; a counter, unlike a clock, gives no ties.
    if (Mix_PlayChannel(channel, chunk, 0) >= 0) startedAt_[channel] = ++plays_;
}

// A negative or unknown id stops the current music. Otherwise the new chunk replaces what plays on
// the music channel, with -1 repeating without end and 0 playing once.
void SdlAudioDevice::PlayMusic(int clipId, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = clipId >= 0 ? Find(clipId) : nullptr;
    if (!chunk) {
        StopMusic();
        return;
    }
    Mix_Volume(kMusicChannel, MixVolume(volume));
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (open_) Mix_Volume(kMusicChannel, MixVolume(volume));
}

void SdlAudioDevice::StopMusic() {
    if (open_) Mix_HaltChannel(kMusicChannel);
}

}  // namespace engine
