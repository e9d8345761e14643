/*
 * Registers clips with the platform's audio device under their own ids and plays them through
 * sources. A looping source drives the device's music, others play one-shots. One-shots are logged
 * with their volume in one list shared by all sources; loops are not.
 */
#include "engine/audio/audio.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
int gNextClipId = 1;
std::vector<AudioSource::Played>& HistoryList() {
    static std::vector<AudioSource::Played> history;
    return history;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmData pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->id_ = gNextClipId++;
    if (!pcm.samples.empty()) clip->Replace(std::move(pcm));
    return clip;
}

void AudioClip::Replace(PcmData pcm) {
    // Samples of all channels are counted together: 88200 samples at 44100 Hz in stereo last 1
    // second. This has to be worked out before pcm is moved away.
    length_ = pcm.sampleRate > 0 && pcm.channels > 0
                  ? static_cast<float>(pcm.samples.size()) / static_cast<float>(pcm.sampleRate * pcm.channels)
                  : 0;
    Engine::Get().platform().Audio().LoadClip(id_, std::move(pcm));
}

void AudioClip::Unload() {
    length_ = 0;
    Engine::Get().platform().Audio().UnloadClip(id_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    // Only a running loop follows the change; one-shots keep the volume they were started with.
    if (playing_ && loop) Engine::Get().platform().Audio().SetMusicVolume(volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    if (loop) {
        Engine::Get().platform().Audio().PlayMusic(clip->id(), true, volume_);
    } else {
        PlayOneShot(clip);
    }
}

void AudioSource::Stop() {
    // StopMusic names no clip, so only a source with a playing loop may call it.
    if (playing_ && loop) Engine::Get().platform().Audio().StopMusic();
    playing_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
    if (!oneShot) return;
    HistoryList().push_back({oneShot->name(), volume_});
    // Drops the oldest entries in bulk: 4097 become 2049.
    if (HistoryList().size() > 4096) HistoryList().erase(HistoryList().begin(), HistoryList().begin() + 2048);
    Engine::Get().platform().Audio().PlayOneShot(oneShot->id(), volume_);
}

const std::vector<AudioSource::Played>& AudioSource::History() { return HistoryList(); }

void AudioSource::ClearHistory() { HistoryList().clear(); }

// Coming back on does not resume a loop; Play has to be called again.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
