#pragma once
// The sounds of the game, made by the synthesiser (or read back from the player's cache of an
// earlier render) on other threads and kept as PCM. Rendering is a pure function of a fixed
// seed, so when and where it happens changes nothing the player hears, only the wait.
#include <future>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "game/audio/synth/synth_clip.h"

namespace game {

// Whether the sounds are rendered at all. A headless run has no sound card, so it keeps
// every clip's name (what tests check) with no samples and skips the synthesiser's
// half-second; the windowed game switches rendering on before building its scenes.
void SetAudioRendering(bool render);
bool AudioRendering();

// The folder rendered sounds are kept in between runs (see sound_cache.h); empty, the default:
// none, every process renders. Takes effect for the next start of the rendering.
void SetAudioCacheFolder(std::string folder);

// Where there is no thread to render on (the browser), the render runs on the calling thread
// instead, at most about `secondsPerSlice` of it per RenderAudioSlice call (a frame's spare
// time); 0, the default, renders on threads. Set it before the first start of the rendering.
void SetAudioRenderingInSlices(double secondsPerSlice);
// Does one slice of a render started in slices; a no-op on threads or when it is done. The
// arrival of the rendered sounds calls it every frame.
void RenderAudioSlice();

// Starts reading or rendering the effects and the music in the background (a no-op while
// they are under way or done). Call it as early as possible at start-up; every getter below
// waits for its part only.
void StartRenderingAudio();
// Whether both parts are done, without waiting.
bool RenderedAudioReady();

// The effects in roster field order, named "click", "swish/0", ... (see
// synth/sound_roster.h). Valid until TakeRenderedAudio.
const std::vector<synth::SynthClip>& RosterSynthClips();
// The tracks "music/0" (map) and "music/1" (levels). Valid until TakeRenderedAudio.
const std::vector<synth::SynthClip>& MusicSynthClips();
// Moves every rendered clip out (the effects, then the tracks), so the sound device can
// hold the only copy; a later getter starts over (from the cache when there is one).
// Nothing until RenderedAudioReady.
std::vector<synth::SynthClip> TakeRenderedAudio();

// Whether a music track that is not playing can be let go and read back when it plays again:
// the tracks are in the cache folder and there are threads to read them on.
bool MusicTracksCanBeLetGo();
// Music track `track` ("music/<track>") read back from the cache on another thread, the
// other track's samples read past; rendered again should the file have gone.
std::future<synth::SynthClip> ReadMusicTrackLater(int track);

engine::PcmData ToPcm(const synth::SynthClip& clip);
// The same, taking the clip's samples.
engine::PcmData ToPcm(synth::SynthClip&& clip);

}  // namespace game
