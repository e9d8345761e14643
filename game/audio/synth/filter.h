#pragma once
// Low-pass and high-pass filters: a cheap one-pole for tone shaping and DC removal, and a
// biquad (RBJ cookbook) where a resonant or steeper slope is wanted.

namespace game::synth {

class OnePole {
public:
    void SetLowPass(float cutoffHz);
    void SetHighPass(float cutoffHz);
    float Process(float input);

private:
    float coefficient = 1.0f;
    float state = 0.0f;
    bool highPass = false;
};

class Biquad {
public:
    void SetLowPass(float cutoffHz, float q = 0.707f);
    void SetHighPass(float cutoffHz, float q = 0.707f);
    // Constant peak gain band-pass around centreHz.
    void SetBandPass(float centreHz, float q);
    float Process(float input);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;
};

}  // namespace game::synth
