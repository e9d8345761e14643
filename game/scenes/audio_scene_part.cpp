// The game scene's audio part: the two players, and the flow's and the profile's sounds
// pointed at them.
#include "game/scenes/audio_scene_part.h"

#include <string>

#include "game/audio/audio_objects.h"
#include "game/audio/music_base.h"
#include "game/audio/sound_base.h"
#include "game/audio/sound_switches.h"
#include "game/core/flow_hooks.h"
#include "game/core/level_manager.h"
#include "game/profile/profile_hooks.h"
#include "game/scenes/scene_parts.h"

namespace game {

void ConnectAudioHooks(FlowHooks& flow) {
    auto playTrack = [](int track) {
        // The player is looked up on each call, and a request made while there is none is dropped.
        if (MusicBase* player = LiveMusicBase()) player->PlayTrack(track);
    };
    auto playSound = [](const std::string& sound, int entry) { SoundBase::PlaySound(sound, entry); };
    flow.playMusic = playTrack;
    flow.playSound = playSound;

    ProfileHooks& profile = Hooks();
    // This hook has no entry argument, so PlaySound falls back on its default one.
    profile.playSound = [](const std::string& sound) { SoundBase::PlaySound(sound); };
    profile.setEffectsVolume = SetEffectsVolume;
    // Takes its own copy of playTrack, which is local to this function; the profile's music is
    // track 0.
    profile.startMusic = [playTrack] { playTrack(0); };
}

void BuildAudio(GameSceneObjects& objects) {
    BuildAudioObjects();
    // The profile's sound hooks are set in there too, so without a level manager neither side is
    // connected.
    if (objects.levelManager != nullptr) ConnectAudioHooks(objects.levelManager->hooks);
}

}  // namespace game
