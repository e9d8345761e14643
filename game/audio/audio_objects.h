#pragma once
// The two audio objects, "SoundBase" and "Music", and their wiring into the
// rest of the game.
#include <memory>
#include <vector>

#include "engine/audio/audio.h"

namespace game {

struct FlowHooks;
struct GameSceneObjects;
class MusicBase;
class SoundBase;

// Creates the root objects "SoundBase" (effects source and roster) and "Music"
// (music source and tracks) in the active scene, each only when no live one
// exists. Both then survive scene loads, so every scene builder may call this.
void BuildAudioObjects();

// The game scene's audio part: BuildAudioObjects, then the flow and profile
// hooks.
void BuildAudio(GameSceneObjects& objects);
// Points the sound and music hooks of the game flow (which the board's sounds
// also take) and the profile at the players.
void ConnectAudioHooks(FlowHooks& flow);

// The live players: Instance, or before it woke (same scene build) the one on
// its object.
SoundBase* LiveSoundBase();
MusicBase* LiveMusicBase();

// Engine clips made from the synthesised roster and tracks (new clips on every
// call: a clip belongs to the audio device of the engine run that made it).
std::vector<std::shared_ptr<engine::AudioClip>> MakeRosterClips();
std::vector<std::shared_ptr<engine::AudioClip>> MakeMusicClips();

}  // namespace game
