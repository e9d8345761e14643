/*
 * Runs level texts through LintLevelText and compares the problems it lists. Clean levels have to
 * give an empty report, without even a warning. A table of broken texts then names one expected
 * problem each by line, severity and part of its reason, and the same text goes to ReadLevelText,
 * which has to fail exactly when the lint found an error. The last test compares a whole report to
 * fix its order and format.
 */
#include "game/core/level_lint.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// A small clean level; cases below break one thing in it.
const std::string kHeader = "MODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
const std::string kGrid = "10 10 10\n10 20 10\n10 10 10\n";

// True if any listed problem matches. Others may be listed too, since many short texts also lack a
// LIMIT or COLOR LIMIT line, and a reason matches by any part of it.
bool HasProblem(const LevelReadResult& result, int line, LevelProblemSeverity severity, const std::string& reason) {
    for (const LevelProblem& problem : result.problems) {
        if (problem.line == line && problem.severity == severity && problem.reason.find(reason) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LevelLint, ACleanLevelHasNoProblems) {
    EXPECT_EQ(LintLevelText(kHeader + kGrid, "1").FormatAll(), "");
    // Both goal slots have a count and a colour. COLLECT ITEMS 4 asks for colour 3, the highest
    // that COLOR LIMIT 4 plays, so one more would bring a warning.
    const std::string collect =
        "MODE 1\nSIZE 3/3\nLIMIT 1/60\nCOLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT COUNT 10/12\nCOLLECT ITEMS 4/1\n" + kGrid;
    EXPECT_EQ(LintLevelText(collect, "2").FormatAll(), "");
    // Small boards a swap can make a run on, partners caged: a row with a cell beside it, a row of four.
    for (const auto& [size, grid] : {std::pair{"3/2", "13 13 10\n00 00 10\n"}, std::pair{"4/1", "10 10 13 13\n"}}) {
        // Puts the small size into a copy of the header. On 3/2 the free cells in the last column
        // swap up and down beside two caged pieces; on 4/1 the two free cells swap, and the piece
        // moved to column 1 joins the cages in columns 2 and 3.
        const std::string small = std::string(kHeader).replace(kHeader.find("3/3"), 3, size) + grid;
        EXPECT_EQ(LintLevelText(small, "3").FormatAll(), "") << small;
    }
}

TEST(LevelLint, ReportsEachBrokenFile) {
    constexpr auto E = LevelProblemSeverity::Error;
    constexpr auto W = LevelProblemSeverity::Warning;
    struct Case {
        std::string text;
        int line;
        LevelProblemSeverity severity;
        std::string reason;
    };
    // Errors are what the reader refuses; texts with warnings alone still load. For the run check
    // the layout decides: 3 by 2 with a caged lower row fails because swaps remain only inside the
    // upper row, and three matching pieces there would be a run before the swap already. A cell
    // like 102 is cut to 10 and only warned about, while 5 is too short to read.
    const Case cases[] = {
        // Numbers and value counts.
        {"MODE one\nSIZE 3/3\n", 1, E, "MODE: malformed number 'one'"},
        {"MODE 1/2\nSIZE 3/3\n", 1, E, "MODE: malformed number '1/2'"},
        {"MODE 0\nSIZE 3/3/3\n", 2, E, "SIZE needs exactly 2 values (columns/rows), found 3"},
        {"SIZE 3/3\nLIMIT 25\n", 2, E, "LIMIT needs exactly 2 values (kind/value), found 1"},
        {"SIZE 3/3\nSTARS 100/200\n", 2, E, "STARS needs exactly 3 values"},
        {"SIZE 3/3\nSTARS 1/2/99999999999\n", 2, E, "STARS: malformed number '99999999999'"},
        {"SIZE 3/3\nCOLLECT COUNT 1/2/3\n", 2, E, "COLLECT COUNT needs 1 to 2 values"},
        {"SIZE 3/3\nCOLLECT COUNT\x20/\n", 2, E, "COLLECT COUNT needs 1 to 2 values (the goal has two slots), found 0"},
        {"MODE 1\nSIZE 3/3\nCOLLECT ITEMS 1/2/3\n", 3, E, "COLLECT ITEMS needs 1 to 2 values"},
        {"SIZE 3/3\nCOLLECT COUNT -4\n", 2, E, "COLLECT COUNT -4 is negative"},
        // Values the game does not support.
        {"MODE 4\nSIZE 3/3\n", 1, E, "MODE 4 is not a goal"},
        {"SIZE 3/3\nLIMIT 2/30\n", 2, E, "LIMIT kind 2 is not a limit"},
        {"SIZE 3/3\nLIMIT 0/0\n", 2, E, "LIMIT value 0 must be positive"},
        {"SIZE 3/3\nLIMIT 1/-5\n", 2, E, "LIMIT value -5 must be positive"},
        {"SIZE 3/3\nCOLOR LIMIT 7\n", 2, E, "COLOR LIMIT 7 is outside the 2 to 6 colours"},
        {"SIZE 3/3\nCOLOR LIMIT 1\n", 2, E, "COLOR LIMIT 1 is outside"},
        {"SIZE 10/3\n", 1, E, "SIZE 10/3 is outside the board sizes the game can show"},
        {"SIZE 3/0\n", 1, E, "SIZE 3/0 is outside"},
        {"MODE 1\nSIZE 3/3\nCOLLECT ITEMS 7\n", 3, E, "COLLECT ITEMS 7 is not a colour to collect (0 to 6)"},
        {"MODE 2\nSIZE 3/3\nCOLLECT ITEMS 1/3\n", 3, E, "COLLECT ITEMS 3 is not an ingredient kind (0 to 2)"},
        // The grid.
        {"MODE 0\n10 10\nSIZE 3/3\n", 2, E, "grid row comes before SIZE"},
        {"SIZE 2/1\n10 10\n\n10 10\n", 4, E, "grid row 2 lies beyond the board's 1 rows"},
        {"SIZE 2/2\n10 10 10\n", 2, E, "grid row 1 has 3 cells but the board has 2 columns"},
        {"SIZE 2/2\n10 5\n", 2, E, "cell 2 '5' is shorter than two digits"},
        {"SIZE 2/2\n1a 10\n", 2, E, "cell 1 '1a' does not start with two digits"},
        {"SIZE 2/2\n10\t10\n", 2, W, "cell 1 '10\t10': only the first two digits count"},
        {"SIZE 3/3\nmode 1\n", 2, E, "'mode 1' is neither a keyword line"},
        {"SIZE 3/3\nCOLLECT COUNT\n", 2, E, "'COLLECT COUNT' is neither a keyword line"},
        {"MODE 0\nLIMIT 0/5\n", 1, E, "the file has no SIZE line"},
        {"", 1, E, "the file has no SIZE line"},
        {"SIZE 3/3\nCOLLECT ITEMS 1\nMODE 1\n", 2, E, "COLLECT ITEMS comes before MODE"},
        // Layouts on which no swap can ever make a run, so every board would be reshuffled.
        {"MODE 0\nSIZE 3/1\n10 10 10\n", 2, E, "no swap on this board can ever make a run of three"},
        {"MODE 0\nSIZE 2/2\n10 10\n10 10\n", 2, E, "no swap on this board can ever make a run of three"},
        {"MODE 0\nSIZE 3/3\n10 00 10\n00 10 00\n10 00 10\n", 2, E, "no swap on this board can ever make a run"},
        {"MODE 0\nSIZE 3/2\n10 10 10\n13 53 23\n", 2, E, "no swap on this board can ever make a run"},
        {"MODE 0\nSIZE 3/2\n10 10 10\n14 16 17\n", 2, E, "no swap on this board can ever make a run"},
        // Files that load but play wrongly.
        {kHeader + "STARS 300/200/400\n" + kGrid, 6, W, "star scores 300/200/400 do not rise"},
        {"MODE 0\nSIZE 3/3\nSTARS 100/100/300\n", 3, W, "do not rise"},
        {"MODE 1\nSIZE 3/3\nCOLOR LIMIT 4\nCOLLECT COUNT 5/5\nCOLLECT ITEMS 1/5\n", 5, W,
         "COLLECT ITEMS 5 asks for colour 4, but COLOR LIMIT 4 plays only colours 0 to 3"},
        {"MODE 1\nSIZE 3/3\nCOLLECT COUNT 5/5\nCOLLECT ITEMS 2\n", 3, W,
         "goal slot 2 counts 5 pieces but COLLECT ITEMS names no colour"},
        {"MODE 2\nSIZE 3/3\nCOLLECT COUNT 5\n", 3, W,
         "goal slot 1 counts 5 pieces but COLLECT ITEMS names no ingredient"},
        {"MODE 1\nSIZE 3/3\nCOLLECT ITEMS 3/4\n", 3, W,
         "goal slot 1 names colour item 3 but COLLECT COUNT gives it no count"},
        {"MODE 2\nSIZE 3/3\n", 1, W, "an INGREDIENT goal with nothing to count"},
        {"MODE 0\nSIZE 3/3\nCOLLECT ITEMS 1\n", 3, W, "COLLECT ITEMS has no effect on a SCORE goal"},
        {"MODE 3\nSIZE 3/3\nCOLLECT COUNT 4\n20\n", 3, W, "COLLECT COUNT has no effect on a BLOCKS goal"},
        {"MODE 3\nSIZE 2/1\n10 14\n", 1, W, "a BLOCKS goal on a board without block cells"},
        {"MODE 0\nSIZE 3/1\n00 14 26\n", 2, W, "no cell of the board can hold a piece"},
        {"SIZE 2/2\n05 10\n", 2, W, "cell 1 '05' is a hole; a hole never carries an obstacle"},
        {"SIZE 2/2\n10 43\n", 2, W, "cell 2 '43': block digit 4 builds a plain cell"},
        {"SIZE 2/2\n12 10\n", 2, W, "cell 1 '12': obstacle digit 2 is not an obstacle"},
        {"SIZE 2/2\n102 10\n", 2, W, "cell 1 '102': only the first two digits count"},
        {"SIZE 2/2\n   \n", 2, W, "line holds only white space"},
        {"MODE 0\nSIZE 3/3\nMODE 1\n", 3, W, "MODE repeats line 1"},
        {"SIZE 3/3\n", 1, W, "no COLOR LIMIT line: the value carries over"},
    };
    for (const Case& c : cases) {
        LevelReadResult result = LintLevelText(c.text, "Levels/5");
        EXPECT_TRUE(HasProblem(result, c.line, c.severity, c.reason))
            << "file:\n"
            << c.text << "\nwanted line " << c.line << ": " << c.reason << "\ngot:\n"
            << result.FormatAll();
        // The game refuses exactly the files the lint calls broken.
        LevelFields fields;
        // One error is enough to refuse a text, however many warnings stand beside it.
        EXPECT_EQ(ReadLevelText(c.text, "Levels/5", fields).Ok(), !result.HasErrors()) << c.text;
    }
}

TEST(LevelLint, ListsProblemsInLineOrderWithFileAndLine) {
    LevelReadResult result = LintLevelText("MODE 0\r\nSIZE 2/2\r\n\r\n10 1\r\nSTARS 3/2/1\r\n10 10\r\n10 10\r\n",
                                           "Levels/9");
    EXPECT_EQ(result.FormatAll(),
              "Levels/9:1: warning: no LIMIT line: the value carries over from the level played before\n"
              "Levels/9:1: warning: no COLOR LIMIT line: the value carries over from the level played before\n"
              "Levels/9:4: error: cell 2 '1' is shorter than two digits\n"
              "Levels/9:5: warning: star scores 3/2/1 do not rise from one star to three\n"
              "Levels/9:7: error: grid row 3 lies beyond the board's 2 rows\n");
}

}  // namespace
}  // namespace game
