#pragma once
// The audio players wired into the game flow and the profile.
namespace game {

struct FlowHooks;

// Points the sound and music hooks of the game flow (which the board's sounds also take) and
// the profile at the players.
void ConnectAudioHooks(FlowHooks& flow);

}  // namespace game
