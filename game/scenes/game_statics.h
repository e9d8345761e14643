#pragma once
// The game's class-wide values (scores and flow events, the profile's balances, the hooks the
// scenes fill, the played-sound record, the developer keys, the ad and sharing services) back
// to how a fresh process starts them. The game itself starts only once per process; tests build many games in one and
// call this before and after each, so nothing one test leaves behind reaches the next. Each owner keeps its own reset
// next to its statics; a new owner adds its call here.
//
// Left alone: the purchase service, which the start options choose, and the caches of shipped
// files and rendered audio, which hold only what the files say.

namespace game {

void ResetGameStatics();

}  // namespace game
