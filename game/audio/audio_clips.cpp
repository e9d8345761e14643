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
#include <filesystem>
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

// A part rendered on the calling thread a slice at a time (see SetAudioRenderingInSlices).
struct SlicedPart {
    bool started = false;
    bool done = false;
    std::shared_ptr<Clips> clips;
    synth::SynthSteps steps;
    std::string cacheFile;  // empty: nothing to keep the render in
    uint64_t cacheKey = 0;
};

struct RenderedAudio {
    std::mutex mutex;
    std::string cacheFolder;
    Part roster;
    Part music;
    double sliceSeconds = 0;  // above 0: no threads, the render runs in slices
    SlicedPart slicedRoster;
    SlicedPart slicedMusic;
};

RenderedAudio& Rendered() {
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

Clips ReadOrRender(const std::string& folder, const std::string& part, const std::vector<std::string>& names,
                   const std::function<Clips()>& render) {
    GiveWayToTheFrames();
    if (folder.empty()) return render();
    const uint64_t key = SoundCacheKey(part, kAudioSeed, names);
    const std::string file = SoundCacheFile(folder, part, key);
    if (auto cached = ReadSoundCache(file, key, names)) return std::move(*cached);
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

bool Done(const Part& part) {
    return part.valid() && part.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Reads the part from the cache, or sets up its steps to render it.
void StartSliced(SlicedPart& part, const std::string& folder, const std::string& name,
                 const std::vector<std::string>& names, synth::SynthSteps (*steps)(uint32_t, Clips&)) {
    if (part.started) return;
    part = SlicedPart{};
    part.started = true;
    part.clips = std::make_shared<Clips>();
    if (!folder.empty()) {
        part.cacheKey = SoundCacheKey(name, kAudioSeed, names);
        part.cacheFile = SoundCacheFile(folder, name, part.cacheKey);
        if (auto cached = ReadSoundCache(part.cacheFile, part.cacheKey, names)) {
            *part.clips = std::move(*cached);
            part.done = true;
            return;
        }
    }
    part.steps = steps(kAudioSeed, *part.clips);
}

// One step; true while there are more.
bool StepSliced(SlicedPart& part) {
    if (!part.started || part.done) return false;
    if (part.steps.Next()) return true;
    part.done = true;
    part.steps = {};
    if (!part.cacheFile.empty()) WriteSoundCache(part.cacheFile, part.cacheKey, *part.clips);
    return false;
}

bool Sliced(const RenderedAudio& r) { return r.sliceSeconds > 0; }

}  // namespace

void SetAudioRendering(bool render) { gAudioRendering = render; }

bool AudioRendering() { return gAudioRendering; }

void SetAudioCacheFolder(std::string folder) {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    r.cacheFolder = std::move(folder);
}

void SetAudioRenderingInSlices(double secondsPerSlice) {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    r.sliceSeconds = secondsPerSlice;
}

void RenderAudioSlice() {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    if (!Sliced(r)) return;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(r.sliceSeconds);
    while (std::chrono::steady_clock::now() - start < budget) {
        if (!StepSliced(r.slicedRoster) && !StepSliced(r.slicedMusic)) return;
    }
}

void StartRenderingAudio() {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    const std::string folder = r.cacheFolder;
    if (Sliced(r)) {
        StartSliced(r.slicedRoster, folder, "roster", synth::SoundRosterNames(), synth::RenderSoundRosterSteps);
        StartSliced(r.slicedMusic, folder, "music", synth::MusicTrackNames(), synth::RenderMusicInTurnSteps);
        return;
    }
    if (!r.roster.valid()) {
        r.roster = std::async(std::launch::async, [folder] {
                       return std::make_shared<Clips>(ReadOrRender(folder, "roster", synth::SoundRosterNames(), [] {
                           return synth::RenderSoundRoster(kAudioSeed);
                       }));
                   }).share();
    }
    if (!r.music.valid()) {
        r.music = std::async(std::launch::async, [folder] {
                      return std::make_shared<Clips>(ReadOrRender(folder, "music", synth::MusicTrackNames(),
                                                                  [] { return synth::RenderMusicInTurn(kAudioSeed); }));
                  }).share();
    }
}

bool RenderedAudioReady() {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    if (Sliced(r)) return r.slicedRoster.done && r.slicedMusic.done;
    return Done(r.roster) && Done(r.music);
}

namespace {

// A getter that cannot wait for another thread finishes the sliced render itself.
const Clips& SlicedClips(SlicedPart RenderedAudio::*part) {
    StartRenderingAudio();
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    while (StepSliced(r.*part)) {
    }
    return *(r.*part).clips;
}

Part PartOf(Part RenderedAudio::*part) {
    StartRenderingAudio();
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    return r.*part;
}

bool SlicedMode() {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    return Sliced(r);
}

}  // namespace

// The clips live in the part's shared state, which RenderedAudio keeps until
// TakeRenderedAudio.
const std::vector<synth::SynthClip>& RosterSynthClips() {
    if (SlicedMode()) return SlicedClips(&RenderedAudio::slicedRoster);
    return *PartOf(&RenderedAudio::roster).get();
}

const std::vector<synth::SynthClip>& MusicSynthClips() {
    if (SlicedMode()) return SlicedClips(&RenderedAudio::slicedMusic);
    return *PartOf(&RenderedAudio::music).get();
}

std::vector<synth::SynthClip> TakeRenderedAudio() {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    if (Sliced(r)) {
        if (!r.slicedRoster.done || !r.slicedMusic.done) return {};
        Clips clips = std::move(*r.slicedRoster.clips);
        for (synth::SynthClip& track : *r.slicedMusic.clips) clips.push_back(std::move(track));
        r.slicedRoster = {};
        r.slicedMusic = {};
        return clips;
    }
    // A part still under way is left alone: letting go of it would wait for it here.
    if (!Done(r.roster) || !Done(r.music)) return {};
    Clips clips = std::move(*r.roster.get());
    for (synth::SynthClip& track : *r.music.get()) clips.push_back(std::move(track));
    r.roster = {};
    r.music = {};
    return clips;
}

namespace {

std::string MusicCacheFile(const std::string& folder) {
    return SoundCacheFile(folder, "music", SoundCacheKey("music", kAudioSeed, synth::MusicTrackNames()));
}

}  // namespace

bool MusicTracksCanBeLetGo() {
    RenderedAudio& r = Rendered();
    std::lock_guard lock(r.mutex);
    if (Sliced(r) || r.cacheFolder.empty()) return false;
    std::error_code error;
    return std::filesystem::exists(MusicCacheFile(r.cacheFolder), error);
}

std::future<synth::SynthClip> ReadMusicTrackLater(int track) {
    std::string folder;
    {
        RenderedAudio& r = Rendered();
        std::lock_guard lock(r.mutex);
        folder = r.cacheFolder;
    }
    return std::async(std::launch::async, [folder, track] {
        GiveWayToTheFrames();
        const std::vector<std::string> names = synth::MusicTrackNames();
        const auto index = static_cast<size_t>(track);
        const uint64_t key = SoundCacheKey("music", kAudioSeed, names);
        if (auto clip = ReadSoundCacheClip(MusicCacheFile(folder), key, names, index)) return std::move(*clip);
        // The file went (or was damaged) since: the tracks are a pure function of the seed.
        Clips tracks = synth::RenderMusicInTurn(kAudioSeed);
        return index < tracks.size() ? std::move(tracks[index]) : synth::SynthClip{};
    });
}

engine::PcmData ToPcm(const synth::SynthClip& clip) {
    engine::PcmData pcm;
    pcm.sampleRate = clip.sampleRate;
    pcm.channels = clip.channels;
    pcm.samples = clip.samples;
    return pcm;
}

engine::PcmData ToPcm(synth::SynthClip&& clip) {
    engine::PcmData pcm;
    pcm.sampleRate = clip.sampleRate;
    pcm.channels = clip.channels;
    pcm.samples = std::move(clip.samples);
    return pcm;
}

}  // namespace game
