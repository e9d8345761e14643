#pragma once
// The two music tracks, composed in code: each is a seamless loop, stereo 44.1 kHz.
#include <cstdint>

#include "game/audio/synth/synth_clip.h"

namespace game::synth {

// A calm waltz for the level map: flute over harp and a soft reed pad, in G major.
SynthClip RenderMapTheme(uint64_t seed);
// A livelier reel for the levels: mandolin lead, accordion, bass and hand percussion, in D.
SynthClip RenderLevelTheme(uint64_t seed);

}  // namespace game::synth
