#pragma once
// Band-limited oscillators. Saw and square use polyBLEP steps so high notes do not alias
// into harsh whistles; the triangle's harmonics fall fast enough to need none.
#include "game/audio/synth/synth_random.h"

namespace game::synth {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

class Oscillator {
public:
    explicit Oscillator(Waveform wave, uint64_t noiseSeed = 1);
    void SetFrequency(float hz);
    // Pulse width of the square, 0.5 = symmetric.
    void SetPulseWidth(float width) { pulseWidth = width; }
    void SetPhase(float cycles) { phase = cycles; }
    // One sample in [-1, 1].
    float Next();

private:
    Waveform wave;
    float phase = 0.0f;
    float increment = 0.0f;
    float pulseWidth = 0.5f;
    SynthRandom noise;
};

}  // namespace game::synth
