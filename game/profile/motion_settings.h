#pragma once
// The player's reduced-motion switch, stored as "ReducedMotion" (int 0/1, default 0). The
// effects ask it each time they play, so flipping the switch takes hold at the next burst.
namespace game {

// Whether the player asked for calmer effects: fewer particles, no secondary sparkles.
bool ReducedMotion();
// Stores the switch and saves at once, so a crash right after the tap keeps it.
void SetReducedMotion(bool on);

// Whether the particle at `index` of a burst is shown: all of them normally, every fourth
// (index 0, 4, 8, ...) with reduced motion, so the few left still spread all round.
bool ShowsParticle(int index);

}  // namespace game
