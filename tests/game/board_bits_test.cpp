// The two-halves mask that 32-bit targets search with, held against the native 128-bit integer
// on seeded masks: every shift the search can make, the bit operations and the end bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "game/board/search/board_bits.h"

namespace {

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 Native;

game::BoardBitsPair Pair(Native m) { return {static_cast<uint64_t>(m), static_cast<uint64_t>(m >> 64)}; }

TEST(BoardBitsTest, TheTwoHalvesDoWhatTheNativeMaskDoes) {
    std::mt19937_64 draw(20261225);
    for (int round = 0; round < 2000; ++round) {
        // Sparse, dense, one-half-empty and one-bit masks: the halves' carries and edges.
        Native a = (Native{draw()} << 64) | draw(), b = (Native{draw()} << 64) | draw();
        if (round % 4 == 1) a &= Native{draw()} << 64;
        if (round % 4 == 2) a = Native{1} << (draw() % 128);
        if (round % 4 == 3) b &= draw();
        const game::BoardBitsPair pa = Pair(a), pb = Pair(b);
        SCOPED_TRACE(round);
        for (int n = 0; n < 128; ++n) {
            ASSERT_EQ(pa << n, Pair(a << n)) << "<< " << n;
            ASSERT_EQ(pa >> n, Pair(a >> n)) << ">> " << n;
        }
        EXPECT_EQ(pa & pb, Pair(a & b));
        EXPECT_EQ(pa | pb, Pair(a | b));
        EXPECT_EQ(~pa, Pair(~a));
        EXPECT_EQ(pa == 0, a == 0);
        EXPECT_EQ(((pa >> 70) & 1) == 0, ((a >> 70) & 1) == 0);
        if (a != 0) {
            int lowest = 0, highest = 127;
            while (((a >> lowest) & 1) == 0) ++lowest;
            while (((a >> highest) & 1) == 0) --highest;
            EXPECT_EQ(game::LowestBit(pa), lowest);
            EXPECT_EQ(game::HighestBit(pa), highest);
        }
    }
    EXPECT_EQ(game::BoardBitsPair{1} << 128, game::BoardBitsPair{}) << "a shift past the mask leaves nothing";
}

#endif

}  // namespace
