#pragma once
// A 128-bit mask of board cells for the hint search. Where the compiler has a 128-bit integer
// (64-bit gcc and clang) the mask is one; 32-bit targets (armeabi-v7a, wasm32) have none, and
// there it is BoardBitsPair, two 64-bit halves with the same operations. Building with
// ORCHARDIA_NO_INT128 defined picks the pair on any target, so the fallback can be played on a
// desktop; the pair is always declared, so a test holds it against the native integer.
#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(ORCHARDIA_NO_INT128)
#define ORCHARDIA_BOARD_BITS_INT128 1
#else
#define ORCHARDIA_BOARD_BITS_INT128 0
#endif

namespace game {

struct BoardBitsPair {
    uint64_t low = 0, high = 0;

    constexpr BoardBitsPair() = default;
    constexpr BoardBitsPair(uint64_t value) : low(value) {}  // from an integer, as the native mask
    constexpr BoardBitsPair(uint64_t lowHalf, uint64_t highHalf) : low(lowHalf), high(highHalf) {}

    // Shifts of 128 or more leave nothing, where the native integer's would be undefined.
    friend constexpr BoardBitsPair operator<<(BoardBitsPair m, int n) {
        if (n <= 0) return m;
        if (n >= 128) return {};
        if (n >= 64) return {0, m.low << (n - 64)};
        return {m.low << n, (m.high << n) | (m.low >> (64 - n))};
    }
    friend constexpr BoardBitsPair operator>>(BoardBitsPair m, int n) {
        if (n <= 0) return m;
        if (n >= 128) return {};
        if (n >= 64) return {m.high >> (n - 64), 0};
        return {(m.low >> n) | (m.high << (64 - n)), m.high >> n};
    }
    friend constexpr BoardBitsPair operator&(BoardBitsPair a, BoardBitsPair b) {
        return {a.low & b.low, a.high & b.high};
    }
    friend constexpr BoardBitsPair operator|(BoardBitsPair a, BoardBitsPair b) {
        return {a.low | b.low, a.high | b.high};
    }
    friend constexpr BoardBitsPair operator~(BoardBitsPair m) { return {~m.low, ~m.high}; }
    friend constexpr bool operator==(BoardBitsPair a, BoardBitsPair b) = default;
    constexpr BoardBitsPair& operator|=(BoardBitsPair b) { return *this = *this | b; }
    constexpr BoardBitsPair& operator&=(BoardBitsPair b) { return *this = *this & b; }
};

// The lowest and highest set bit of a mask that is not empty.
constexpr int LowestBit(BoardBitsPair m) {
    return m.low != 0 ? std::countr_zero(m.low) : 64 + std::countr_zero(m.high);
}
constexpr int HighestBit(BoardBitsPair m) {
    return m.high != 0 ? 127 - std::countl_zero(m.high) : 63 - std::countl_zero(m.low);
}

#if ORCHARDIA_BOARD_BITS_INT128
__extension__ using BoardBits = unsigned __int128;

constexpr int LowestBit(BoardBits m) {
    const auto low = static_cast<uint64_t>(m);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(m >> 64));
}
constexpr int HighestBit(BoardBits m) {
    const auto high = static_cast<uint64_t>(m >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<uint64_t>(m));
}
#else
using BoardBits = BoardBitsPair;
#endif

constexpr int kBoardBits = 128;

}  // namespace game
