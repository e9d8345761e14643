/*
 * Turns a note's elapsed time into a level; the result depends on the arguments alone, so samples
 * can be evaluated in any order.
 */
#include "game/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

namespace {
float HeldLevel(const Adsr& env, float time) {
    // The strict comparisons keep a zero attack or decay from reaching its division.
    if (time < env.attack) return time / env.attack;
    const float t = time - env.attack;
    if (t < env.decay) return 1.0f + (env.sustain - 1.0f) * (t / env.decay);
    return env.sustain;
}
}  // namespace

float EnvelopeAt(const Adsr& env, float time, float held) {
    if (time < 0.0f) return 0.0f;
    if (time < held) return HeldLevel(env, time);
    const float t = time - held;
    if (t >= env.release) return 0.0f;
    // A 0.1 s attack held for 0.05 s releases from 0.5, not from sustain.
    const float from = HeldLevel(env, held);
    // A curved release sounds natural; the linear factor lands it on exactly zero.
    const float fall = 1.0f - t / env.release;
    return from * fall * fall;
}

float DecayAt(float time, float seconds) {
    if (time < 0.0f) return 0.0f;
    return std::exp(-6.9f * time / std::max(seconds, 1e-4f));
}

}  // namespace game::synth
