#pragma once
// A fresh engine with the two audio objects built, a fresh in-memory store and
// an empty one-shot history.
#include "engine/audio/audio.h"
#include "game/audio/audio_objects.h"
#include "game/audio/music_base.h"
#include "game/audio/sound_base.h"
#include "game/scenes/audio_scene_part.h"
#include "tests/support/engine_fixture.h"

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng().Store().OpenInMemory();
        game::BuildAudioObjects();
        engine::AudioSource::ClearHistory();
    }
    game::SoundBase& sound() { return *game::SoundBase::Instance; }
    game::MusicBase& music() { return *game::MusicBase::Instance; }
    const engine::AudioSource::Played& LastPlayed() { return engine::AudioSource::History().back(); }
};
