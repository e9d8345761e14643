/*
 * Parses short level texts with ReadLevelText and checks the LevelFields it fills in place. A
 * value whose line is missing keeps what was there, and a text with an error leaves all fields as
 * they were. Tests of plain reading go through Read, which starts from fresh fields and expects
 * success; those on carry-over and refusal call the reader directly, because they choose the
 * earlier content. ReadLevelGoal is checked apart, for the goal and limit kind alone.
 */
#include "game/core/level_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Also serves as the level played before in later tests, since its goal and its limit of 25 differ
// from the defaults SCORE and 30.
const char* const kExampleLevel =
    "MODE 3\n"
    "SIZE 5/4\n"
    "LIMIT 0/25\n"
    "COLOR LIMIT 5\n"
    "STARS 1000/2500/4000\n"
    "10 10 10 10 10\n"
    "10 20 20 20 10\n"
    "00 10 53 10 00\n"
    "10 10 14 10 10\n";

// Cells are stored row by row: on the example board, five wide, column 2 of row 3 is index 3 * 5 +
// 2 = 17. An index past the end throws.
SquareBlocks Cell(const LevelFields& fields, int col, int row) {
    return fields.levelSquaresFile.at(static_cast<size_t>(row * fields.maxCols + col));
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failure the
// caller still goes on.
LevelFields Read(const std::string& text) {
    LevelFields fields;
    LevelReadResult result = ReadLevelText(text, "test", fields);
    EXPECT_TRUE(result.Ok()) << result.FormatAll();
    return fields;
}

// The search goes on behind the inserted text. Otherwise replacing a line feed by carriage return
// and line feed would find its own line feed again and never end. An empty from would not end
// either.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

TEST(LevelReader, ReadsTheExampleLevel) {
    LevelFields fields = Read(kExampleLevel);
    EXPECT_EQ(fields.target, Target::BLOCKS);
    EXPECT_EQ(fields.maxCols, 5);
    EXPECT_EQ(fields.maxRows, 4);
    EXPECT_EQ(fields.limitType, LIMIT::MOVES);
    EXPECT_EQ(fields.Limit, 25);
    EXPECT_EQ(fields.colorLimit, 5);
    EXPECT_EQ(fields.star1, 1000);
    EXPECT_EQ(fields.star2, 2500);
    EXPECT_EQ(fields.star3, 4000);
    ASSERT_EQ(fields.levelSquaresFile.size(), 20u);
    EXPECT_EQ(Cell(fields, 0, 0), (SquareBlocks{SquareTypes::EMPTY, SquareTypes::NONE}));
    EXPECT_EQ(Cell(fields, 1, 1), (SquareBlocks{SquareTypes::BLOCK, SquareTypes::NONE}));
    EXPECT_EQ(Cell(fields, 0, 2), (SquareBlocks{SquareTypes::NONE, SquareTypes::NONE}));
    // The first digit gives the block and the second the obstacle: 53 splits into 5 for the double
    // block and 3 for the wire.
    EXPECT_EQ(Cell(fields, 2, 2), (SquareBlocks{SquareTypes::DOUBLEBLOCK, SquareTypes::WIREBLOCK}));
    EXPECT_EQ(Cell(fields, 4, 2), (SquareBlocks{SquareTypes::NONE, SquareTypes::NONE}));
    EXPECT_EQ(Cell(fields, 2, 3), (SquareBlocks{SquareTypes::EMPTY, SquareTypes::SOLIDBLOCK}));
    // Three cells of 20 count one each and the double block in 53 counts two.
    EXPECT_EQ(CountTargetBlocks(fields), 5);
}

TEST(LevelReader, CarriageReturnsAndBlankLinesChangeNothing) {
    LevelFields plain = Read(kExampleLevel);
    std::string crlf = Replace(kExampleLevel, "\n", "\r\n");
    EXPECT_EQ(Read(crlf), plain);
    EXPECT_EQ(Read(Replace(crlf, "\r\n", "\r\n\r\n\n")), plain);
    EXPECT_EQ(Read("\n\n" + Replace(kExampleLevel, "\n", "\n\n")), plain);
    // No line feed after the last row.
    std::string noFinalNewline = kExampleLevel;
    noFinalNewline.pop_back();
    EXPECT_EQ(Read(noFinalNewline), plain);
}

TEST(LevelReader, ShortAndMissingRowsStayPlain) {
    // Row 0 gives two of four cells, row 1 gives one and row 2 is missing. What is not given
    // becomes a plain cell and not a hole.
    LevelFields fields = Read("SIZE 4/3\n20 53\n\n02\n");
    const SquareBlocks plain{SquareTypes::EMPTY, SquareTypes::NONE};
    EXPECT_EQ(Cell(fields, 0, 0), (SquareBlocks{SquareTypes::BLOCK, SquareTypes::NONE}));
    EXPECT_EQ(Cell(fields, 1, 0), (SquareBlocks{SquareTypes::DOUBLEBLOCK, SquareTypes::WIREBLOCK}));
    EXPECT_EQ(Cell(fields, 2, 0), plain);
    EXPECT_EQ(Cell(fields, 3, 0), plain);
    // The blank line is not a row: "02" is row 1.
    EXPECT_EQ(Cell(fields, 0, 1), (SquareBlocks{SquareTypes::NONE, SquareTypes::BLOCK}));
    for (int col = 0; col < 4; ++col) EXPECT_EQ(Cell(fields, col, 2), plain) << col;
}

TEST(LevelReader, GridTokensKeepTheirTwoDigits) {
    // Board construction decides what a digit pair builds; the reader keeps both digits as
    // written and ignores anything after them.
    struct Case {
        const char* token;
        SquareBlocks expected;
    };
    // Digits are kept even in odd pairs: 05 is a hole with an obstacle digit, and 9 is stored as a
    // bare number, hence the cast. From 102 only 1 and 0 are used.
    const Case cases[] = {
        {"05", {SquareTypes::NONE, SquareTypes::DOUBLEBLOCK}},
        {"03", {SquareTypes::NONE, SquareTypes::WIREBLOCK}},
        {"43", {SquareTypes::SOLIDBLOCK, SquareTypes::WIREBLOCK}},
        {"102", {SquareTypes::EMPTY, SquareTypes::NONE}},
        {"17", {SquareTypes::EMPTY, SquareTypes::THRIVING}},
        {"26", {SquareTypes::BLOCK, SquareTypes::UNDESTROYABLE}},
        {"90", {static_cast<SquareTypes>(9), SquareTypes::NONE}},
    };
    // The carriage return behind the token must not become part of it.
    for (const Case& c : cases) {
        // The plain second row keeps a run of three possible whatever the token builds.
        LevelFields fields = Read(std::string("SIZE 3/2\n10 ") + c.token + "\r\n");
        EXPECT_EQ(Cell(fields, 1, 0), c.expected) << c.token;
        EXPECT_EQ(Cell(fields, 0, 0), (SquareBlocks{SquareTypes::EMPTY, SquareTypes::NONE})) << c.token;
    }
}

TEST(LevelReader, CollectItemsFillTheSlotsOfTheGoal) {
    struct Case {
        const char* mode;
        const char* items;
        std::array<CollectItems, 2> collectItems;
        std::array<Ingredients, 2> ingrTarget;
    };
    using C = CollectItems;
    using I = Ingredients;
    // The goal decides what the numbers mean: MODE 2 fills ingrTarget, MODE 1 fills collectItems,
    // and for MODE 0 and 3 both stay None.
    const Case cases[] = {
        {"MODE 2", "COLLECT ITEMS 1/2", {C::None, C::None}, {I::Ingredient1, I::Ingredient2}},
        {"MODE 1", "COLLECT ITEMS 4", {C::Item4, C::None}, {I::None, I::None}},
        {"MODE 1", "COLLECT ITEMS 6/1\r", {C::Item6, C::Item1}, {I::None, I::None}},
        {"MODE 0", "COLLECT ITEMS 1/2", {C::None, C::None}, {I::None, I::None}},
        {"MODE 3", "COLLECT ITEMS 3", {C::None, C::None}, {I::None, I::None}},
    };
    for (const Case& c : cases) {
        // MODE has to stand before COLLECT ITEMS, or the reader refuses the text.
        LevelFields fields = Read(std::string(c.mode) + "\nSIZE 3/3\nCOLLECT COUNT 10/5\n" + c.items + "\n");
        EXPECT_EQ(fields.collectItems, c.collectItems) << c.mode << " " << c.items;
        EXPECT_EQ(fields.ingrTarget, c.ingrTarget) << c.mode << " " << c.items;
        // The counts are stored under all four goals, also where the items are ignored.
        EXPECT_EQ(fields.ingrCountTarget, (std::array<int, 2>{10, 5}));
    }
}

TEST(LevelReader, KeywordValuesTolerateSpacingAndSigns) {
    // Spaces around numbers, a plus sign and empty parts between slashes are accepted: 10//20/30/
    // counts as exactly three values.
    LevelFields fields = Read(
        "MODE  +1 \nSIZE  7 / 6 \r\nLIMIT 1/90\nCOLOR LIMIT 6\nSTARS 10//20/30/\nCOLLECT COUNT 7\n");
    EXPECT_EQ(fields.target, Target::COLLECT);
    EXPECT_EQ(fields.maxCols, 7);
    EXPECT_EQ(fields.maxRows, 6);
    EXPECT_EQ(fields.limitType, LIMIT::TIME);
    EXPECT_EQ(fields.Limit, 90);
    EXPECT_EQ(fields.colorLimit, 6);
    EXPECT_EQ((std::array<int, 3>{fields.star1, fields.star2, fields.star3}), (std::array<int, 3>{10, 20, 30}));
    // One value sets only the first slot.
    EXPECT_EQ(fields.ingrCountTarget, (std::array<int, 2>{7, 0}));

    fields = Read("SIZE 3/3\nLIMIT 0/30\n");
    EXPECT_EQ(fields.limitType, LIMIT::MOVES);
    EXPECT_EQ(fields.Limit, 30);
}

TEST(LevelReader, UnsetFieldsCarryOverFromTheLevelBefore) {
    LevelFields fields;
    ASSERT_TRUE(ReadLevelText("SIZE 3/2\n", "first", fields).Ok());
    // Construction defaults stand in for lines the first file leaves out.
    EXPECT_EQ(fields.Limit, 30);
    EXPECT_EQ(fields.limitType, LIMIT::MOVES);
    EXPECT_EQ(fields.target, Target::SCORE);

    ASSERT_TRUE(ReadLevelText(kExampleLevel, "second", fields).Ok());
    // Sets only size and grid, so goal, limit, colours and stars stay from the second file. The
    // grid itself is rebuilt: 3 * 2 = 6 cells, and none of the five blocks remain.
    ASSERT_TRUE(ReadLevelText("SIZE 3/2\n00 10\n", "third", fields).Ok());
    EXPECT_EQ(fields.target, Target::BLOCKS);
    EXPECT_EQ(fields.Limit, 25);
    EXPECT_EQ(fields.colorLimit, 5);
    EXPECT_EQ(fields.star3, 4000);
    EXPECT_EQ(fields.maxCols, 3);
    EXPECT_EQ(fields.levelSquaresFile.size(), 6u);
    EXPECT_EQ(CountTargetBlocks(fields), 0);
}

TEST(LevelReader, RefusesABrokenFileWithoutTouchingTheFields) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"SIZE 2/2\n10 10\n10 10\n10 10\n", 4, "grid row 3 lies beyond the board's 2 rows"},
        {"SIZE 2/2\n10 10 10\n", 2, "grid row 1 has 3 cells but the board has 2 columns"},
        {"10 10\nSIZE 2/2\n", 1, "grid row comes before SIZE"},
        {"SIZE 2/2\n10 1\n", 2, "cell 2 '1' is shorter than two digits"},
        {"SIZE 2/2\n\n10 x0\n", 3, "cell 2 'x0' does not start with two digits"},
        {"MODE 1\nLIMIT 0/25\n", 1, "no SIZE line"},
        {"MODE 1\nSIZE 12/9\n", 2, "SIZE 12/9 is outside"},
        {"LIMIT 0/2x\nSIZE 2/2\n", 1, "LIMIT: malformed number '2x'"},
        {"SIZE 2/2\nCOLLECT ITEMS 1\nMODE 1\n", 2, "COLLECT ITEMS comes before MODE"},
    };
    for (const Case& c : cases) {
        LevelFields fields;
        ASSERT_TRUE(ReadLevelText(kExampleLevel, "before", fields).Ok());
        const LevelFields before = fields;
        LevelReadResult result = ReadLevelText(c.text, "Levels/7", fields);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(fields, before) << c.text;
        ASSERT_FALSE(result.problems.empty()) << c.text;
        EXPECT_EQ(result.problems[0].line, c.line) << c.text;
        EXPECT_NE(result.problems[0].reason.find(c.reason), std::string::npos) << c.text << "\n" << result.FormatAll();
    }
}

TEST(LevelReader, FormatsProblemsWithFileAndLine) {
    LevelFields fields;
    LevelReadResult result = ReadLevelText("SIZE 1/1\n\n10\n10\n", "Levels/27", fields);
    EXPECT_EQ(result.FormatAll(), "Levels/27:4: error: grid row 2 lies beyond the board's 1 rows\n");
    result.problems = {{0, LevelProblemSeverity::Error, "cannot read the level file"}};
    EXPECT_EQ(result.FormatAll(), "Levels/27: error: cannot read the level file\n");
    EXPECT_EQ(LevelResourcePath(27), "Levels/27");
}

TEST(LevelReader, TheGoalIconTakesModeAndLimitOfAFileTheGameWouldPlay) {
    const LevelGoal before{Target::COLLECT, LIMIT::TIME};
    struct Case {
        std::string text;
        LevelGoal goal;
        std::string problem;  // empty: read
    };
    // A missing line gives the default, not the value from before: without MODE and LIMIT the goal
    // is SCORE with MOVES. An error in the grid refuses the file even though its MODE and LIMIT
    // lines are fine.
    const Case cases[] = {
        {kExampleLevel, {Target::BLOCKS, LIMIT::MOVES}, ""},
        {"MODE 2\r\nSIZE 3/3\nLIMIT 1/60\r\n", {Target::INGREDIENT, LIMIT::TIME}, ""},
        {"SIZE 3/3\nCOLOR LIMIT 4\n", {Target::SCORE, LIMIT::MOVES}, ""},
        {"MODE 9\nSIZE 3/3\nLIMIT 1/60\n", before, "Levels/4:1: error: MODE 9 is not a goal"},
        {"MODE 1\nSIZE 3/3\nLIMIT 1/60\n10 1x\n", before, "Levels/4:4: error: cell 2 '1x' does not start"},
        {"MODE 0\nSIZE 3/1\nLIMIT 0/9\n", before, "Levels/4:2: error: no swap on this board"},
    };
    for (const Case& c : cases) {
        LevelGoal goal = before;
        LevelReadResult result = ReadLevelGoal(c.text, "Levels/4", goal);
        EXPECT_EQ(goal.tar, c.goal.tar) << c.text;
        EXPECT_EQ(goal.limitType, c.goal.limitType) << c.text;
        if (c.problem.empty()) {
            EXPECT_TRUE(result.Ok()) << result.FormatAll();
        } else {
            // Holds if the report starts with the expected text; further problems may follow it.
            EXPECT_EQ(result.FormatAll().rfind(c.problem, 0), 0u) << result.FormatAll();
        }
    }
}

}  // namespace
}  // namespace game
