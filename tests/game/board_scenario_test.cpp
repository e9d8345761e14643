// Scenario files: every malformed line is refused with its file, line and reason.
#include <gtest/gtest.h>

#include <sstream>

#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_script.h"

namespace {

const char* kLevel =
    "LEVEL\nMODE 0\nSIZE 3/3\nLIMIT 0/5\nCOLOR LIMIT 3\nSTARS 1/2/3\n10 10 10\n10 10 10\n10 10 10\nEND\n";

TEST(BoardScenarioScript, MalformedLinesNameFileLineAndReason) {
    struct Case {
        const char* line;
        // Matched as a substring, so a short form such as "SWAP needs" is enough.
        const char* reason;
    };
    const Case cases[] = {
        {"SWAP 1 1 SIDEWAYS", "SWAP needs a column, a row and LEFT, RIGHT, UP or DOWN"},
        {"SWAP 1", "SWAP needs"},
        {"TAP x 1", "TAP needs a column and a row"},
        {"WAIT -1", "WAIT needs a number of seconds"},
        {"SETTLE now", "SETTLE takes no arguments"},
        {"STOCK Hammer 2", "STOCK needs a boost name"},
        {"BOOST Hammer", "BOOST needs a boost name"},
        {"EXPECT score ~ 3", "EXPECT: unknown or malformed check"},
        {"EXPECT piece 1 1 7", "EXPECT: unknown or malformed check"},
        {"EXPECT weather sunny", "EXPECT: unknown or malformed check"},
        {"JUMP", "unknown command 'JUMP'"},
        {"REFILL ON", "REFILL takes only OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        game::ScenarioScript s = game::ParseScenario(std::string(kLevel) + "# a comment\n" + c.line + "\n", "t.scn");
        // The valid block and the comment line must add no error, and the bad line is reported
        // once. Asserted because errors[0] is read next.
        ASSERT_EQ(s.errors.size(), 1u);
        // rfind from position 0 can match only at the front, which makes this a starts-with check.
        // Comment lines still count: ten lines of kLevel, the comment, then the bad line as 12.
        EXPECT_EQ(s.errors[0].rfind("t.scn:12: ", 0), 0u) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.reason), std::string::npos) << s.errors[0];
    }
}

TEST(BoardScenarioScript, BlocksLevelsAndTokens) {
    EXPECT_NE(game::ParseScenario("SEED 3\n", "t.scn").errors.at(0).find("no LEVEL block"), std::string::npos);
    // A missing END has no line of its own, so the error names the line where the block opened.
    auto unclosed = game::ParseScenario("LEVEL\nMODE 0\n", "t.scn");
    EXPECT_EQ(unclosed.errors.at(0), "t.scn:1: LEVEL block has no END line");
    // A level error points at the scenario's own line: the bad grid token is on line 3.
    auto badLevel = game::ParseScenario("LEVEL\nSIZE 2/1\n1x 10\nEND\n", "t.scn");
    ASSERT_FALSE(badLevel.errors.empty());
    EXPECT_EQ(badLevel.errors[0].rfind("t.scn:3: level: ", 0), 0u) << badLevel.errors[0];
    auto pieces = game::ParseScenario(
        std::string(kLevel) + "PIECES\n0 1 2\n0 9 2\n# . 1\nEND\nEXPECT cell 0 0 #\nEXPECT count # 1 # holes\n",
        "t.scn");
    ASSERT_EQ(pieces.errors.size(), 1u) << "'#' is a token inside PIECES and where EXPECT wants one";
    EXPECT_EQ(pieces.errors[0], "t.scn:13: PIECES: '9' is not a piece token");
    EXPECT_EQ(pieces.pieces.size(), 3u);
    EXPECT_EQ(pieces.commands.size(), 2u);
}

TEST(BoardScenarioScript, MalformedFileExitsWithTwoBeforePlaying) {
    game::ScenarioScript s = game::ParseScenario("SWAP 0 0 UP\n", "t.scn");
    std::ostringstream out, err;
    // Parse errors are carried in the script itself; the run returns the malformed code and writes
    // them to err.
    EXPECT_EQ(game::RunScenario(s, "/nonexistent", out, err), game::kScenarioMalformed);
    EXPECT_NE(err.str().find("t.scn:1: no LEVEL block"), std::string::npos) << err.str();
}

}  // namespace
