#pragma once
// The two music tracks, composed in code: each is a seamless loop, stereo 44.1 kHz.
#include <cstdint>

#include "game/audio/synth/synth_clip.h"
#include "game/audio/synth/synth_steps.h"

namespace game::synth {

// A calm waltz for the level map: flute over harp and a soft reed pad, in G major.
SynthClip RenderMapTheme(uint64_t seed);
// A livelier reel for the levels: mandolin lead, accordion, bass and hand percussion, in D.
SynthClip RenderLevelTheme(uint64_t seed);
// The same renders a step at a time (a note, a bar, a stretch of the room); the clip is in
// `out` once the steps are done.
SynthSteps RenderMapThemeSteps(uint64_t seed, SynthClip& out);
SynthSteps RenderLevelThemeSteps(uint64_t seed, SynthClip& out);

}  // namespace game::synth
