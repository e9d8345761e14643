#pragma once
// The sounds of the game, rendered by the synthesiser once per process and kept
// as PCM. Rendering is a pure function of a fixed seed, so starting it early on
// other threads changes nothing the player hears; only the wait moves.
#include <vector>

#include "engine/platform/platform.h"
#include "game/audio/synth/synth_clip.h"

namespace game {

// Whether the sounds are rendered at all. A headless run has no sound card, so it keeps
// every clip's name (what tests check) with no samples and skips the synthesiser's
// half-second; the windowed game switches rendering on before building its scenes.
void SetAudioRendering(bool render);
bool AudioRendering();

// Starts rendering the effects and the music in the background (a no-op after
// the first call). Call it as early as possible at start-up; every getter below
// waits for its part only.
void StartRenderingAudio();

// The effects in roster field order, named "click", "swish/0", ... (see
// synth/sound_roster.h).
const std::vector<synth::SynthClip> &RosterSynthClips();
// The tracks "music/0" (map) and "music/1" (levels).
const std::vector<synth::SynthClip> &MusicSynthClips();

engine::PcmData ToPcm(const synth::SynthClip &clip);

} // namespace game
