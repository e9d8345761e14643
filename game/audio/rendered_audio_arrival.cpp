#include "game/audio/rendered_audio_arrival.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio_clips.h"
#include "game/audio/audio_objects.h"
#include "game/audio/music_base.h"
#include "game/audio/sound_base.h"

namespace game {
namespace {

using Rendered = std::map<std::string, synth::SynthClip*>;

void GiveSamples(const Rendered& rendered, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto it = rendered.find(clip->name()); it != rendered.end()) clip->Replace(ToPcm(std::move(*it->second)));
}

}  // namespace

bool GiveRenderedSamples() {
    if (!RenderedAudioReady()) return false;
    std::vector<synth::SynthClip> clips = TakeRenderedAudio();
    Rendered rendered;
    for (synth::SynthClip& clip : clips) rendered[clip.name] = &clip;

    if (SoundBase* sound = LiveSoundBase()) {
        for (std::string_view field : SoundBase::FieldNames()) {
            if (SoundBase::Clip* clip = sound->ClipField(field)) GiveSamples(rendered, *clip);
            if (SoundBase::ClipList* list = sound->ListField(field)) {
                for (const SoundBase::Clip& clip : *list) GiveSamples(rendered, clip);
            }
        }
    }
    if (MusicBase* music = LiveMusicBase()) {
        for (const SoundBase::Clip& clip : music->music) GiveSamples(rendered, clip);
        // The device had nothing to loop for the stand-in: start the track it stood for.
        engine::AudioSource& source = music->Source();
        if (source.isPlaying() && source.loop) source.Play();
        music->TracksArrived();
    }
    // The samples came from the reading threads' arenas and were converted here: what those
    // arenas kept of them goes back to the system.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return true;
}

void RenderedAudioArrival::Update() {
    RenderAudioSlice();
    if (GiveRenderedSamples()) SetEnabled(false);
}

}  // namespace game
