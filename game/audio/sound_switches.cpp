/*
 * Carries a switch's position to three places: the volume of a live audio source, a static flag on
 * InitScript and an integer in the engine's key-value store. The sources are looked up afresh on
 * each call, so nothing here holds a pointer between calls. Without a source the setters do
 * nothing and the getters answer 1, which is why the switches test for the source themselves
 * before trusting a volume they read back.
 */
#include "game/audio/sound_switches.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_objects.h"
#include "game/audio/sound_base.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::Engine::Get().Store(); }

engine::AudioSource* MusicSource() {
    engine::GameObject* music = engine::GameObject::Find("Music");
    return music != nullptr ? music->GetComponent<engine::AudioSource>() : nullptr;
}

// The stored value is the volume read back from the source (the asked one with
// no source).
int StoreVolume(const char* key, float volume) {
    // The cast drops the fraction, so a source that reads back 0.9 is stored as 0, which is off.
    const int stored = static_cast<int>(volume);
    Store().SetInt(key, stored);
    Store().Save();
    return stored;
}

}  // namespace

float EffectsVolume() {
    SoundBase* player = LiveSoundBase();
    return player != nullptr ? player->Source().volume() : 1.0f;
}

void SetEffectsVolume(float volume) {
    if (SoundBase* player = LiveSoundBase()) player->Source().SetVolume(volume);
}

float MusicVolume() {
    engine::AudioSource* source = MusicSource();
    return source != nullptr ? source->volume() : 1.0f;
}

void SetMusicVolume(float volume) {
    if (engine::AudioSource* source = MusicSource()) source->SetVolume(volume);
}

int SettingsSoundSwitch(bool on) {
    const float volume = on ? 1.0f : 0.0f;
    SetEffectsVolume(volume);
    InitScript::sound = on;
    // With no player EffectsVolume() answers 1 and would store an "off" as on, so the asked volume
    // is stored instead.
    return StoreVolume(keys::Sound, LiveSoundBase() != nullptr ? EffectsVolume() : volume);
}

int SettingsMusicSwitch(bool on) {
    const float volume = on ? 1.0f : 0.0f;
    SetMusicVolume(volume);
    InitScript::music = on;
    return StoreVolume(keys::Music, MusicSource() != nullptr ? MusicVolume() : volume);
}

int MainMenuSoundSwitch(bool on) {
    const float volume = on ? 1.0f : 0.0f;
    SetEffectsVolume(volume);
    if (InitScript::Instance != nullptr) InitScript::sound = on;
    const int stored = StoreVolume(keys::Sound, LiveSoundBase() != nullptr ? EffectsVolume() : volume);
    // Runs after the store, since soundIsOn follows the stored integer and not `on`.
    if (SoundBase* player = LiveSoundBase()) player->soundIsOn = stored != 0;
    return stored;
}

int MainMenuMusicSwitch(bool on) {
    if (InitScript::Instance != nullptr) InitScript::music = on;
    Store().SetInt(keys::Music, on ? 1 : 0);
    Store().Save();
    return on ? 1 : 0;
}

void MainMenuLoadSoundIsOn() {
    SoundBase* player = LiveSoundBase();
    if (player == nullptr) return;
    // HasKey has to be asked first: GetInt's fallback of 0 would turn a missing key into off.
    player->soundIsOn = !Store().HasKey(keys::Sound) || Store().GetInt(keys::Sound, 0) != 0;
}

}  // namespace game
