#pragma once
// How an effect is made: a named render function and its loudness relative to the common
// effect level. Every effect goes through MasterEffect, so all share one loudness and none
// clips.
#include <cstdint>
#include <span>
#include <string>

#include "game/audio/synth/synth_clip.h"
#include "game/audio/synth/synth_types.h"

namespace game::synth {

struct EffectRecipe {
    const char* name;  // the clip name, "field" or "field/index"
    Buffer (*render)(uint64_t seed);
    float loudnessDb;  // relative to the common effect level; frequent small sounds sit lower
};

// Trims, removes DC, fades the edges, brings the clip to the effect level and quantises it.
SynthClip MasterEffect(std::string name, Buffer sound, float loudnessDb);
// Adds a small room to a mono sound, extending it by `tailSeconds`.
void AddRoom(Buffer& sound, float wet, float tailSeconds);

// The recipe books, one per family of sounds.
std::span<const EffectRecipe> InterfaceSoundRecipes();
std::span<const EffectRecipe> BoardSoundRecipes();
std::span<const EffectRecipe> JingleRecipes();

}  // namespace game::synth
