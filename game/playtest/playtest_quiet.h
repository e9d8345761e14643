#pragma once
// The game's components whose Update only reacts to input or state, told to the engine's
// fast-forward so that it may jump over frames while they have nothing to do.

namespace game {

// Registers the quiet checks (idempotent); the playtest calls it before every run.
void RegisterQuietChecks();
// Puts the silent ad network in place of the configured ones (before the scene loads).
void UseSilentAds();

}  // namespace game
