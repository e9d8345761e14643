#pragma once
// What the orchardia executable's flags change in the game itself. Applied once before the
// first scene is built; tests start the game through the same call.

namespace game {

struct StartOptions {
    // The sandbox store stands in for a payment provider: a confirmation credits the gem pack.
    // Without it the gem shop says purchases are not available on this device.
    bool sandboxStore = false;
};

void ApplyStartOptions(const StartOptions& options);

}  // namespace game
