#pragma once
// A small stereo room (parallel damped combs into series allpasses) and a feedback echo.
// Both keep their state, so a long track can be fed in one pass.
#include <vector>

#include "game/audio/synth/synth_types.h"

namespace game::synth {

struct ReverbSettings {
    float roomSize = 0.8f;  // comb feedback, 0.7 small room .. 0.9 hall
    float damping = 0.4f;   // high-frequency loss inside the combs
    float wet = 0.25f;
};

class Reverb {
public:
    explicit Reverb(const ReverbSettings& settings);
    // Adds the reverberated mix of the dry input to both outputs (the dry signal stays).
    void Process(const Buffer& dryLeft, const Buffer& dryRight, Buffer& left, Buffer& right);
    // The same over samples [begin, end) only: consecutive stretches make one whole pass.
    void Process(const Buffer& dryLeft, const Buffer& dryRight, Buffer& left, Buffer& right, size_t begin, size_t end);
    // Mono in, mono out (for effects); the dry signal stays.
    void ProcessMono(Buffer& buffer);

private:
    struct Comb {
        std::vector<float> line;
        size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t index = 0;
    };
    float Run(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float input);

    ReverbSettings settings;
    std::vector<Comb> combsLeft, combsRight;
    std::vector<Allpass> allpassLeft, allpassRight;
};

// Adds echoes of the buffer: each `delaySeconds` later, `feedback` times quieter, darker each
// time. The buffer grows to hold the echo tail.
void AddEcho(Buffer& buffer, float delaySeconds, float feedback, float mix, int repeats);

}  // namespace game::synth
