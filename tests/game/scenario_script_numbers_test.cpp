// Numbers in a scenario file that the runner cannot hold as int (or as a frame count) are
// refused when the file is read, with the line; before, they passed the reader and the
// runner's conversion threw, aborting orchardia-lab.
#include <gtest/gtest.h>

#include <string>

#include "game/playtest/scenario_script.h"

namespace {

const std::string kLevel =
    "LEVEL\nMODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n10 10 10\n10 10 10\n10 10 10\nEND\n";

TEST(ScenarioNumbers, OutOfRangeNumbersAreRefusedOnTheirLine) {
    const struct {
        const char* line;
        const char* reason;
    } refused[] = {
        {"SWAP 99999999999 0 LEFT", "SWAP needs"},
        {"TAP 0 -99999999999", "TAP needs"},
        {"EXPECT collect 99999999999 0", "EXPECT"},
        {"EXPECT score >= 3000000000", "EXPECT"},
        {"STOCK Bomb 5000000000", "STOCK needs"},
        {"WAIT 1e300", "WAIT needs"},
        {"WAIT 100000000", "WAIT needs"},
        {"WAIT inf", "WAIT needs"},
        {"WAIT nan", "WAIT needs"},
        {"SEED -1", "SEED needs"},
    };
    for (const auto& c : refused) {
        game::ScenarioScript s = game::ParseScenario(kLevel + c.line + "\n", "t.scn");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_NE(s.errors[0].find("t.scn:11: "), std::string::npos) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.reason), std::string::npos) << s.errors[0];
    }
}

TEST(ScenarioNumbers, NumbersWithinRangeStillRead) {
    game::ScenarioScript s = game::ParseScenario(
        kLevel +
            "SEED 18446744073709551615\nSTOCK Bomb 2147483647\nSWAP -1 2 LEFT\nWAIT 86400\nEXPECT score >= -2147483648\n",
        "t.scn");
    EXPECT_TRUE(s.Ok()) << (s.errors.empty() ? "" : s.errors[0]);
    EXPECT_EQ(s.seed, 18446744073709551615ull);
    EXPECT_EQ(s.commands.size(), 3u);
}

}  // namespace
