#pragma once
// A curve through keys with flat tangents: each segment eases out of one key and into the
// next, and the value holds at the ends. Flyers to the goal panel follow two of them.
#include <vector>

namespace game {

struct FlatCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // sorted by time

    float Evaluate(float t) const {
        if (keys.empty()) return 0;
        if (t <= keys.front().time) return keys.front().value;
        for (size_t k = 1; k < keys.size(); ++k) {
            if (t > keys[k].time) continue;
            const Key& a = keys[k - 1];
            const Key& b = keys[k];
            const float u = (t - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * u * u * (3 - 2 * u);
        }
        return keys.back().value;
    }
};

}  // namespace game
