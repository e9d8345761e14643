#pragma once
// Attack-decay-sustain-release envelope, evaluated by time so a voice needs no state.

namespace game::synth {

struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};

// Level at `time` seconds for a note held `held` seconds (release starts then, from the
// level reached). Zero after the release.
float EnvelopeAt(const Adsr& env, float time, float held);

// Seconds until a note held `held` seconds falls silent.
inline float EnvelopeLength(const Adsr& env, float held) { return held + env.release; }

// Exponential decay from 1, reaching about -60 dB after `seconds`.
float DecayAt(float time, float seconds);

}  // namespace game::synth
