#pragma once
// What must hold after every frame of the game, whatever the player does:
//   - a cell's piece and the piece's cell agree (a swap in flight crosses its two links for
//     0.2 s by design; that pair is let through while the lock is held);
//   - no piece stands in a cell that cannot hold one;
//   - the input lock DragBlocked is released within a bounded time of play;
//   - lives within 0 and the cap, gems and boost stock not negative, Limit not negative once
//     the level has left play (the rules hold it at 0 when it runs out);
//   - the state is one the game flow can enter.
// Check returns the first broken rule as text, or "" when all hold.
#include <cstdint>
#include <string>

namespace game::soak {

class InvariantChecker {
public:
    // Seconds of running (scaled) game time the lock may stay set during play.
    explicit InvariantChecker(double lockLimitSeconds = 30) : lockLimitSeconds_(lockLimitSeconds) {}

    // Call once after each frame. scaledSeconds is the frame's scaled time.
    std::string Check(double scaledSeconds);
    // The longest the lock has been held so far, in seconds of play.
    double longestLock() const { return longestLock_; }
    void Reset() { lockHeld_ = limitNegative_ = 0; }

    // everyPiece: also every piece's own link, not only the cells'.
    static std::string CheckBoard(bool everyPiece = true);
    static std::string CheckProfile();
    static std::string CheckState();

private:
    double lockLimitSeconds_;
    double lockHeld_ = 0;
    double longestLock_ = 0;
    double limitNegative_ = 0;
    int64_t frames_ = 0;
    static constexpr int64_t kPieceScanEvery = 8;
};

}  // namespace game::soak
