#include "game/audio/music_base.h"

#include <cassert>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

void MusicBase::Awake() {
    followsListener_ = transform().parent() == nullptr;
    StandAtListener();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Instance = this;
    Source();
}

void MusicBase::LateUpdate() { StandAtListener(); }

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
    source.Play();
}

}  // namespace game
