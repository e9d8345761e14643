// The designers' numbers in game.cfg.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/core/game_config.h"

namespace {

// Compares the parsed file with a default-constructed GameConfig, so a number changed in only one
// of the two places fails here.
TEST(FlowConfigTest, ShippedFileHoldsExactlyTheBuiltInValues) {
    std::ifstream in(std::string(ORCHARDIA_SOURCE_DIR) + "/assets/config/game.cfg");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    game::GameConfigResult result = game::ParseGameConfig(text.str(), "game.cfg");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(result.config, game::GameConfig{});
}

// One text mixes the accepted forms: a comment line, an empty line, a comment after a value, a
// CRLF ending and an equals sign without spaces.
TEST(FlowConfigTest, ValuesCommentsAndBlankLines) {
    game::GameConfigResult result = game::ParseGameConfig(
        "# header\n\nscoreForItem = 15   # more per piece\r\nsquareWidth=1.5\nFacebookEnable = true\n", "game.cfg");
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.config.scoreForItem, 15);
    EXPECT_FLOAT_EQ(result.config.squareWidth, 1.5f);
    EXPECT_TRUE(result.config.FacebookEnable);
    EXPECT_EQ(result.config.scoreForBlock, 100) << "keys left out keep their defaults";
}

TEST(FlowConfigTest, BadLinesNameFileLineAndReasonAndTheRestStillApplies) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The expected text shows which check speaks first. A number too big for 64 bits, as in the
    // maxRows row, is still reported as out of range, and 1e400, too big for a double, as not
    // finite. Text that is no number at all is quoted. Keys are case-sensitive, as scoreForitem
    // shows.
    const Case cases[] = {
        {"scoreForItem 10", "game.cfg:2: expected `key = value`"},
        {"scoreForitem = 10", "game.cfg:2: unknown key \"scoreForitem\""},
        {"scoreForItem =", "game.cfg:2: no value for \"scoreForItem\""},
        {"scoreForItem = ten", "game.cfg:2: scoreForItem: \"ten\" is not a whole number"},
        {"scoreForItem = 10.5", "game.cfg:2: scoreForItem: \"10.5\" is not a whole number"},
        {"ExtraFailedMoves = 0", "game.cfg:2: ExtraFailedMoves: 0 is outside the allowed 1 to 100"},
        {"maxCols = 10", "game.cfg:2: maxCols: 10 is outside the allowed 1 to 9"},
        {"maxRows = 99999999999999999999", "game.cfg:2: maxRows: 99999999999999999999 is outside the allowed 1 to 9"},
        {"Limit = 1001", "game.cfg:2: Limit: 1001 is outside the allowed 1 to 1000"},
        {"scoreForBlock = -5", "game.cfg:2: scoreForBlock: -5 is outside the allowed 0 to 1000"},
        {"FailedCost = +-3", "game.cfg:2: FailedCost: \"+-3\" is not a whole number"},
        {"squareWidth = -1", "game.cfg:2: squareWidth: -1 is outside the allowed 0.1 to 10"},
        {"squareHeight = nan", "game.cfg:2: squareHeight: nan is not a finite number"},
        {"squareHeight = -inf", "game.cfg:2: squareHeight: -inf is not a finite number"},
        {"squareWidth = 1e400", "game.cfg:2: squareWidth: 1e400 is not a finite number"},
        {"squareWidth = 1.2.3", "game.cfg:2: squareWidth: \"1.2.3\" is not a number"},
        {"showPopupScores = yes", "game.cfg:2: showPopupScores: \"yes\" is neither true nor false"},
    };
    for (const Case& c : cases) {
        game::GameConfigResult result = game::ParseGameConfig(
            std::string("oneStarCoin = 3\n") + c.line + "\ntwoStarCoin = 4\n", "game.cfg");
        // Stops the test on a wrong count, because the next line reads errors[0].
        ASSERT_EQ(result.errors.size(), 1u) << c.line;
        EXPECT_EQ(result.errors[0], c.error);
        EXPECT_EQ(result.config.oneStarCoin, 3);
        EXPECT_EQ(result.config.twoStarCoin, 4);
        EXPECT_EQ(result.config.scoreForItem, 10) << "a refused line changes nothing";
    }
}

}  // namespace
