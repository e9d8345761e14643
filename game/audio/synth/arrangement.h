#pragma once
// A looping piece of music under construction: voices are placed by beat on a stereo bus,
// then Finish adds the room, folds the ringing tail back onto the start so the loop joins
// without a seam, and masters the result.
#include <cstdint>
#include <string>

#include "game/audio/synth/reverb.h"
#include "game/audio/synth/synth_clip.h"
#include "game/audio/synth/synth_random.h"
#include "game/audio/synth/synth_steps.h"
#include "game/audio/synth/synth_types.h"

namespace game::synth {

class Arrangement {
public:
    Arrangement(float beatsPerMinute, int beatsPerBar, int bars, uint64_t seed);

    float BeatSeconds() const { return 60.0f / beatsPerMinute; }
    float LoopBeats() const { return static_cast<float>(beatsPerBar * bars); }
    // Places a voice at `beat` with a touch of human timing; beats wrap around the loop.
    void Add(const Buffer& voice, float beat, float gain, float pan);
    // Random humanisation helpers, drawn from the arrangement's seeded source.
    float Velocity(float base);
    uint64_t NextSeed();

    // Room, loop fold, DC removal and loudness; the clip is interleaved stereo. Once: the
    // bus becomes the finished mix.
    SynthClip Finish(std::string name, const ReverbSettings& room);
    // The same a stretch of the track at a time; the clip is in `out` once the steps are done.
    SynthSteps FinishSteps(std::string name, ReverbSettings room, SynthClip& out);

private:
    float beatsPerMinute;
    int beatsPerBar;
    int bars;
    size_t loopSamples;
    StereoBuffer bus;
    SynthRandom random;
};

}  // namespace game::synth
