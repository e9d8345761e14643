#pragma once
// The band of the music tracks. Each renders one note, starting at sample 0, as a mono voice
// that the arrangement pans and places.
#include <cstdint>

#include "game/audio/synth/synth_types.h"

namespace game::synth {

// Breathy wooden flute with delayed vibrato: the map theme's melody.
Buffer Flute(float midiNote, float seconds, float velocity, uint64_t seed);
// Warm reed chord voice with a slow bellows tremolo; `soft` darkens it into a pad.
Buffer Accordion(float midiNote, float seconds, float velocity, bool soft);
// Round upright-style bass: a felt pluck over a sine body.
Buffer Bass(float midiNote, float seconds, float velocity, uint64_t seed);
// Harp or nylon guitar pluck that rings on.
Buffer Harp(float midiNote, float velocity, uint64_t seed);
// Mandolin: a pair of slightly detuned bright strings, the level theme's melody.
Buffer Mandolin(float midiNote, float seconds, float velocity, uint64_t seed);

}  // namespace game::synth
