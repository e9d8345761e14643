#pragma once
// The developer shortcuts: Space reshuffles, W wins and L nearly ends the level in play, F2 and
// F3 write and read the board dump, U gives the whole map a star. They let anyone skip the game,
// so a player's run ignores them; only `orchardia --dev` turns them on.

namespace game {

class DeveloperKeys {
public:
    static bool On() { return on_; }
    static void Set(bool on) { on_ = on; }

private:
    static inline bool on_ = false;
};

}  // namespace game
