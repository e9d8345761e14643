// Stored values outside the range they can hold (a store edited by hand, an older bug) are
// clamped when the profile starts, logged once and saved back: no negative hearts or gems,
// no fourth star, no level number that overflows when the next level is chosen.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "game/profile/stored_ranges.h"
#include "tests/game/profile_fixture.h"

using game::InitScript;

namespace {

using ProfileRangesTest = ProfileTest;

struct RangeCase {
    const char* key;
    int stored;
    int expected;
};

TEST_F(ProfileRangesTest, OutOfRangeValuesAreClampedLoggedOnceAndSavedBack) {
    const RangeCase cases[] = {
        {"Lifes", INT_MIN, 0},
        {"Coins", -40, 0},
        {"Bomb", -3, 0},
        {"Hand", 1 << 30, 9999},
        {"Level.007.StarsCount", 9, 3},
        {"Level.1234.StarsCount", -1, 0},
        {"Score7", -500, 0},
        {"Music", 7, 1},
        {"Sound", -1, 0},
        {"OpenLevel", INT_MAX, 100000},
        {"LastUnlock", -8, 0},
        {"Rated", 2, 1},
    };
    eng().Store().DeleteAll();
    eng().Store().SetInt("Lauched", 1);
    for (const RangeCase& c : cases) eng().Store().SetInt(c.key, c.stored);
    eng().Store().SetInt("Score8", 1234);                      // in range: left alone
    eng().Store().SetString("Level.002.StarsCount", "three");  // not a number at all
    eng().Store().Save();

    const size_t mark = engine::Log::Mark();
    StartProfile();
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(InitScript::Coins, 0);
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(eng().Store().GetInt(c.key, -12345), c.expected);
        EXPECT_EQ(SavedInt(c.key), c.expected) << "saved back";
        EXPECT_TRUE(engine::Log::ContainsSince(mark, std::string("Stored ") + c.key + " = "));
    }
    EXPECT_EQ(SavedInt("Score8"), 1234);
    EXPECT_EQ(SavedInt("Level.002.StarsCount"), 0);
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "Stored Level.002.StarsCount is not a whole number; set to 0"));
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "Stored Lifes = -2147483648 is outside 0 to 5; set to 0"));

    // Mended once: the next launch finds nothing to repair.
    Restart();
    const size_t again = engine::Log::Mark();
    StartProfile();
    EXPECT_FALSE(engine::Log::ContainsSince(again, "Stored "));
}

TEST(StoredRanges, EveryIntegerKeyHasItsRangeAndOthersHaveNone) {
    const std::pair<const char*, game::StoredRange> known[] = {
        {"Lifes", {0, 4}},         {"Coins", {0, 1000000000}},   {"Level.001.StarsCount", {0, 3}},
        {"Score12", {0, INT_MAX}}, {"Colorful_bomb", {0, 9999}}, {"OpenLevelTest", {0, 1}},
        {"ReducedMotion", {0, 1}}, {"Lauched", {0, 1}},
    };
    for (const auto& [key, expected] : known) {
        game::StoredRange range{};
        ASSERT_TRUE(game::StoredRangeOf(key, 4, range)) << key;
        EXPECT_EQ(range.min, expected.min) << key;
        EXPECT_EQ(range.max, expected.max) << key;
    }
    for (const char* other : {"RestLifeTimer", "DateOfExit", "Level.abc.StarsCount", "Score", "ScoreX", "None", ""}) {
        game::StoredRange range{};
        EXPECT_FALSE(game::StoredRangeOf(other, 4, range)) << other;
    }
}

TEST_F(ProfileRangesTest, ABalanceAtTheTopTakesAWinWithoutOverflow) {
    SeedReturningPlayer(5, INT_MAX);
    StartProfile();
    EXPECT_EQ(InitScript::Coins, 1000000000);
    InitScript::Instance->AddCoins(1000);
    EXPECT_EQ(SavedInt("Coins"), 1000001000);
}

}  // namespace
