#include "game/audio/audio_objects.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_clips.h"
#include "game/audio/music_base.h"
#include "game/audio/rendered_audio_arrival.h"
#include "game/audio/sound_base.h"
#include "game/audio/sound_switches.h"
#include "game/audio/synth/sound_roster.h"

namespace game {
namespace {

std::vector<std::shared_ptr<engine::AudioClip>> MakeClips(const std::vector<synth::SynthClip>& rendered) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    clips.reserve(rendered.size());
    for (const synth::SynthClip& clip : rendered) clips.push_back(engine::AudioClip::Create(clip.name, ToPcm(clip)));
    return clips;
}

std::vector<std::shared_ptr<engine::AudioClip>> MakeSilentClips(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    clips.reserve(names.size());
    for (const std::string& name : names) clips.push_back(engine::AudioClip::Create(name, engine::PcmData{}));
    return clips;
}

template <typename T>
T* OnObject(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The windowed game does not wait for the sounds: its players hold silent clips
// of the same names until the render is done (RenderedAudioArrival), and the
// device then takes the rendered samples over. Headless runs wait, so a replay
// with sound is the same every time.
bool SoundsArriveLater() { return AudioRendering() && !engine::Engine::Get().platform().Headless(); }

}  // namespace

std::vector<std::shared_ptr<engine::AudioClip>> MakeRosterClips() {
    if (!AudioRendering() || SoundsArriveLater()) return MakeSilentClips(synth::SoundRosterNames());
    return MakeClips(RosterSynthClips());
}
std::vector<std::shared_ptr<engine::AudioClip>> MakeMusicClips() {
    if (!AudioRendering() || SoundsArriveLater()) return MakeSilentClips(synth::MusicTrackNames());
    return MakeClips(MusicSynthClips());
}

SoundBase* LiveSoundBase() {
    return SoundBase::Instance != nullptr ? SoundBase::Instance : OnObject<SoundBase>("SoundBase");
}
MusicBase* LiveMusicBase() {
    return MusicBase::Instance != nullptr ? MusicBase::Instance : OnObject<MusicBase>("Music");
}

void BuildAudioObjects() {
    // Players that outlived a scene load keep their clips: nothing to read again.
    if (LiveSoundBase() != nullptr && LiveMusicBase() != nullptr) return;
    if (AudioRendering()) StartRenderingAudio();
    const bool later = SoundsArriveLater();
    const bool real = AudioRendering() && !later;
    if (LiveSoundBase() == nullptr) {
        auto& object = engine::GameObject::Create("SoundBase");
        object.AddComponent<engine::AudioSource>();
        object.AddComponent<SoundBase>().LoadRoster(real ? MakeClips(RosterSynthClips())
                                                         : MakeSilentClips(synth::SoundRosterNames()));
    }
    if (LiveMusicBase() == nullptr) {
        auto& object = engine::GameObject::Create("Music");
        object.AddComponent<engine::AudioSource>().loop = true;
        object.AddComponent<MusicBase>().music = real ? MakeClips(MusicSynthClips())
                                                      : MakeSilentClips(synth::MusicTrackNames());
    }
    // On a player's object: they outlive scene loads, and the render may too.
    if (later && !GiveRenderedSamples()) {
        if (SoundBase* sound = LiveSoundBase()) sound->gameObject().AddComponent<RenderedAudioArrival>();
    }
}

}  // namespace game
