#include "game/audio/audio_clips.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <functional>
#include <future>
#include <mutex>

#include "game/audio/sound_cache.h"
#include "game/audio/synth/sound_roster.h"

namespace game {
namespace {

// The sounds are assets, not part of a game's random draws: one seed for every
// run.
constexpr uint32_t kAudioSeed = 1;

using Clips = std::vector<synth::SynthClip>;
// Shared, and not const, so TakeRenderedAudio can move the samples out.
using Part = std::shared_future<std::shared_ptr<Clips>>;

struct RenderedAudio {
  std::mutex mutex;
  std::string cacheFolder;
  Part roster;
  Part music;
};

RenderedAudio &Rendered() {
  static RenderedAudio rendered;
  return rendered;
}

bool gAudioRendering = false;

// The render runs while the first frames are drawn: it gives way to them. On Linux (and
// Android) the nice value belongs to the thread.
void GiveWayToTheFrames() {
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

Clips ReadOrRender(const std::string &folder, const std::string &part,
                   const std::vector<std::string> &names,
                   const std::function<Clips()> &render) {
  GiveWayToTheFrames();
  if (folder.empty())
    return render();
  const uint64_t key = SoundCacheKey(part, kAudioSeed, names);
  const std::string file = SoundCacheFile(folder, part, key);
  if (auto cached = ReadSoundCache(file, key, names))
    return std::move(*cached);
  Clips clips = render();
  // The synthesiser's working buffers are freed by now, but glibc keeps the pages of a
  // thread's arena: hand them back, or the game carries them for the rest of the run.
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  // A folder that cannot be written costs the next start a render, nothing else.
  WriteSoundCache(file, key, clips);
  return clips;
}

bool Done(const Part &part) {
  return part.valid() &&
         part.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

void SetAudioRendering(bool render) { gAudioRendering = render; }

bool AudioRendering() { return gAudioRendering; }

void SetAudioCacheFolder(std::string folder) {
  RenderedAudio &r = Rendered();
  std::lock_guard lock(r.mutex);
  r.cacheFolder = std::move(folder);
}

void StartRenderingAudio() {
  RenderedAudio &r = Rendered();
  std::lock_guard lock(r.mutex);
  const std::string folder = r.cacheFolder;
  if (!r.roster.valid()) {
    r.roster = std::async(std::launch::async, [folder] {
                 return std::make_shared<Clips>(ReadOrRender(
                     folder, "roster", synth::SoundRosterNames(),
                     [] { return synth::RenderSoundRoster(kAudioSeed); }));
               }).share();
  }
  if (!r.music.valid()) {
    r.music = std::async(std::launch::async, [folder] {
                return std::make_shared<Clips>(ReadOrRender(
                    folder, "music", synth::MusicTrackNames(),
                    [] { return synth::RenderMusicInTurn(kAudioSeed); }));
              }).share();
  }
}

bool RenderedAudioReady() {
  RenderedAudio &r = Rendered();
  std::lock_guard lock(r.mutex);
  return Done(r.roster) && Done(r.music);
}

namespace {

Part PartOf(Part RenderedAudio::*part) {
  StartRenderingAudio();
  RenderedAudio &r = Rendered();
  std::lock_guard lock(r.mutex);
  return r.*part;
}

} // namespace

// The clips live in the part's shared state, which RenderedAudio keeps until
// TakeRenderedAudio.
const std::vector<synth::SynthClip> &RosterSynthClips() {
  return *PartOf(&RenderedAudio::roster).get();
}

const std::vector<synth::SynthClip> &MusicSynthClips() {
  return *PartOf(&RenderedAudio::music).get();
}

std::vector<synth::SynthClip> TakeRenderedAudio() {
  RenderedAudio &r = Rendered();
  std::lock_guard lock(r.mutex);
  // A part still under way is left alone: letting go of it would wait for it here.
  if (!Done(r.roster) || !Done(r.music))
    return {};
  Clips clips = std::move(*r.roster.get());
  for (synth::SynthClip &track : *r.music.get())
    clips.push_back(std::move(track));
  r.roster = {};
  r.music = {};
  return clips;
}

engine::PcmData ToPcm(const synth::SynthClip &clip) {
  engine::PcmData pcm;
  pcm.sampleRate = clip.sampleRate;
  pcm.channels = clip.channels;
  pcm.samples = clip.samples;
  return pcm;
}

engine::PcmData ToPcm(synth::SynthClip &&clip) {
  engine::PcmData pcm;
  pcm.sampleRate = clip.sampleRate;
  pcm.channels = clip.channels;
  pcm.samples = std::move(clip.samples);
  return pcm;
}

} // namespace game
