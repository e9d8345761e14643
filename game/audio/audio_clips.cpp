#include "game/audio/audio_clips.h"

#include <future>
#include <mutex>

#include "game/audio/synth/sound_roster.h"

namespace game {
namespace {

// The sounds are assets, not part of a game's random draws: one seed for every
// run.
constexpr uint32_t kAudioSeed = 1;

struct RenderedAudio {
  std::once_flag started;
  std::shared_future<std::vector<synth::SynthClip>> roster;
  std::shared_future<std::vector<synth::SynthClip>> music;
};

RenderedAudio &Rendered() {
  static RenderedAudio rendered;
  return rendered;
}

} // namespace

namespace {
bool gAudioRendering = false;
}  // namespace

void SetAudioRendering(bool render) { gAudioRendering = render; }

bool AudioRendering() { return gAudioRendering; }

void StartRenderingAudio() {
  RenderedAudio &r = Rendered();
  std::call_once(r.started, [&r] {
    r.roster = std::async(std::launch::async, [] {
                 return synth::RenderSoundRoster(kAudioSeed);
               }).share();
    r.music = std::async(std::launch::async, [] {
                return synth::RenderMusic(kAudioSeed);
              }).share();
  });
}

const std::vector<synth::SynthClip> &RosterSynthClips() {
  StartRenderingAudio();
  return Rendered().roster.get();
}

const std::vector<synth::SynthClip> &MusicSynthClips() {
  StartRenderingAudio();
  return Rendered().music.get();
}

engine::PcmData ToPcm(const synth::SynthClip &clip) {
  engine::PcmData pcm;
  pcm.sampleRate = clip.sampleRate;
  pcm.channels = clip.channels;
  pcm.samples = clip.samples;
  return pcm;
}

} // namespace game
