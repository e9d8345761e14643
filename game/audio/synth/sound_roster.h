#pragma once
// Every clip the effects player and the music player need, rendered from nothing but a seed.
// Clips are named after the roster fields, list fields with an index: "click", "swish/0",
// "swish/1", "drop/2", ...; the tracks are "music/0" (map) and "music/1" (levels).
#include <cstdint>
#include <string>
#include <vector>

#include "game/audio/synth/synth_clip.h"
#include "game/audio/synth/synth_steps.h"

namespace game::synth {

// The version of what the synthesiser renders. Players' caches of rendered sounds are keyed by
// it: change it with any recipe, instrument, theme or mixer change that alters a sample.
inline const std::string kSynthVersion = "orchard-synth-1";

// The effects in roster field order: mono 44.1 kHz. The same seed gives the same samples.
std::vector<SynthClip> RenderSoundRoster(uint32_t seed);
// The two looping tracks: stereo 44.1 kHz, at least 30 s, ends joining their starts.
std::vector<SynthClip> RenderMusic(uint32_t seed);
// The same tracks rendered one after the other on the calling thread: slower, but with half
// the working memory at its peak, for a render in the background that nobody waits for.
std::vector<SynthClip> RenderMusicInTurn(uint32_t seed);
// RenderSoundRoster and RenderMusicInTurn a step at a time (a clip, a note, a bar, a stretch of
// a track), for a render spread over frames where there is no thread for it; `out` holds the
// clips once the steps are done.
SynthSteps RenderSoundRosterSteps(uint32_t seed, std::vector<SynthClip>& out);
SynthSteps RenderMusicInTurnSteps(uint32_t seed, std::vector<SynthClip>& out);
// The names RenderSoundRoster and RenderMusic give their clips, in the same order, without
// rendering anything.
std::vector<std::string> SoundRosterNames();
std::vector<std::string> MusicTrackNames();

}  // namespace game::synth
