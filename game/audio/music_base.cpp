/*
 * Plays one looping track at a time and, once the rendered samples are in and the cache allows it,
 * holds samples only for the track last asked for. PlayTrack and TracksArrived share one trimming
 * step, which unloads the other tracks and may start a background read. LateUpdate polls that read
 * every frame and hands its samples to the waiting clip. The track wanted and the track being read
 * are kept apart, because they can differ while a read is under way.
 */
#include "game/audio/music_base.h"

#include <cassert>
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/audio/audio_clips.h"

namespace game {

void MusicBase::Awake() {
    followsListener_ = transform().parent() == nullptr;
    StandAtListener();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Instance = this;
    Source();
}

void MusicBase::LateUpdate() {
    StandAtListener();
    TakeTrackReadBack();
}

void MusicBase::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MusicBase::StandAtListener() {
    if (!followsListener_) return;
    if (engine::Camera* camera = engine::Camera::main()) transform().localPosition = camera->transform().position();
}

engine::AudioSource& MusicBase::Source() {
    if (source_ == nullptr) source_ = GetComponent<engine::AudioSource>();
    if (source_ == nullptr) source_ = &gameObject().AddComponent<engine::AudioSource>();
    return *source_;
}

void MusicBase::PlayTrack(int track) {
    assert(track >= 0 && track < static_cast<int>(music.size()) && "the music list needs that track");
    if (track < 0 || track >= static_cast<int>(music.size())) return;
    engine::AudioSource& source = Source();
    source.Stop();
    source.loop = true;
    source.clip = music[static_cast<size_t>(track)];
    current_ = track;
    // The wanted track may have been let go earlier, so this starts reading it; the source then
    // has an empty clip until TakeTrackReadBack fills it and plays again.
    HoldOnlyTheCurrentTrack();
    source.Play();
}

void MusicBase::TracksArrived() {
    arrived_ = true;
    HoldOnlyTheCurrentTrack();
}

void MusicBase::HoldOnlyTheCurrentTrack() {
    // Nothing asked for yet: which one will be is not known, so both stay.
    if (!arrived_ || current_ < 0 || !MusicTracksCanBeLetGo()) return;
    for (size_t i = 0; i < music.size(); ++i) {
        if (music[i] && static_cast<int>(i) != current_ && music[i]->length() > 0) music[i]->Unload();
    }
    const auto& wanted = music[static_cast<size_t>(current_)];
    // One read at a time: if track 1 is asked for while 0 is being read, its read starts only
    // after TakeTrackReadBack has collected track 0.
    if (wanted && wanted->length() <= 0 && reading_ < 0) {
        reading_ = current_;
        readBack_ = ReadMusicTrackLater(current_);
    }
}

void MusicBase::TakeTrackReadBack() {
    // The zero wait only polls, so no frame is held up. reading_ is tested first because wait_for
    // needs a future that has a task behind it.
    if (reading_ < 0 || readBack_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    synth::SynthClip track = readBack_.get();
    const int read = reading_;
    // Cleared before HoldOnlyTheCurrentTrack below, which starts a read only while this is
    // negative.
    reading_ = -1;
    if (read != current_) {
        // Asked for another meanwhile: that one is read instead.
        HoldOnlyTheCurrentTrack();
        return;
    }
    const auto& clip = music[static_cast<size_t>(read)];
    if (!clip || track.samples.empty()) return;
    clip->Replace(ToPcm(std::move(track)));
    // Replace stopped the stand-in: the track plays from its start, as it was asked to.
    engine::AudioSource& source = Source();
    if (source.isPlaying() && source.loop && source.clip == clip) source.Play();
}

}  // namespace game
