#pragma once
// The two audio objects, "SoundBase" and "Music".
#include <memory>
#include <vector>

#include "engine/audio/audio.h"

namespace game {

class MusicBase;
class SoundBase;

// Creates the root objects "SoundBase" (effects source and roster) and "Music"
// (music source and tracks) in the active scene, each only when no live one
// exists. Both then survive scene loads, so every scene builder may call this.
void BuildAudioObjects();

// The live players: Instance, or before it woke (same scene build) the one on
// its object.
SoundBase* LiveSoundBase();
MusicBase* LiveMusicBase();

// Engine clips made from the synthesised roster and tracks (new clips on every
// call: a clip belongs to the audio device of the engine run that made it).
std::vector<std::shared_ptr<engine::AudioClip>> MakeRosterClips();
std::vector<std::shared_ptr<engine::AudioClip>> MakeMusicClips();

}  // namespace game
