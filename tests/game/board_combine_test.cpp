// The combine builder's specials, the carrier choice and the stripe orientation, on boards
// set piece by piece.
#include <gtest/gtest.h>

#include <sstream>

#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/search/combine_manager.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

using game::ItemsTypes;

namespace {

// The tests lay out pieces on a 7 x 7 level of plain cells and call the combine builder directly,
// with no swap played. The builder reports a special by setting nextType on the piece that will
// carry it, and it reads the board's lastDraggedItem and lastSwitchedItem to choose carrier and
// orientation. Both the marks and those two references outlast a call, so the tests set or clear
// them between searches.
class BoardCombineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetLevelText(1,
                     "MODE 0\nSIZE 7/7\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"
                     "10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n"
                     "10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n");
        PlayLevel(1);
    }
    // Rows of tokens; '.' keeps the background (colours 3-5 in diagonals, no runs).
    void SetBoard(const std::vector<std::string>& rows) {
        // Expects seven rows of seven tokens separated by spaces; the rows are indexed without a
        // check.
        for (int r = 0; r < 7; ++r) {
            std::istringstream in(rows[static_cast<size_t>(r)]);
            for (int c = 0; c < 7; ++c) {
                std::string t;
                in >> t;
                // The background colour steps by 1 along a row and by 2 down a column, modulo 3:
                // row 0 reads 3 4 5 3 4 5 3 and row 1 reads 5 3 4 5 3 4 5. No two neighbours
                // match, and colours 0 to 2 stay free for the shapes under test.
                game::SetPieceFromToken(lm().board, c, r, t == "." ? std::to_string(3 + (c + 2 * r) % 3) : t);
            }
        }
    }
    game::Item* At(int c, int r) { return lm().GetSquare(c, r)->GetItem(); }
    // The specials the build would leave: (kind, carrier) per combine that makes one.
    std::vector<std::pair<ItemsTypes, game::Item*>> Specials(std::vector<std::vector<game::Item*>>& groups) {
        // The groups go back through the parameter, replacing what it held, so a caller can count
        // them and clear the marks on their pieces.
        groups = lm().combineManager.GetCombine();
        std::vector<std::pair<ItemsTypes, game::Item*>> out;
        for (auto& g : groups) {
            for (game::Item* i : g) {
                // A group counts once, by its first marked member. A group with no mark adds
                // nothing, so the result can be shorter than the list of groups.
                if (i->nextType != ItemsTypes::NONE) {
                    out.push_back({i->nextType, i});
                    break;
                }
            }
        }
        return out;
    }
};

TEST_F(BoardCombineTest, ShapesMakeTheirSpecials) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<ItemsTypes> specials;  // NONE: a group without special
        size_t groups;
    };
    // Where shapes overlap, the longest line decides: four crossing three is a package and not a
    // stripe, while five crossing three is a bomb. In the last case one row joins two columns,
    // which gives two groups but only one package, so the two counts are checked separately.
    const Case cases[] = {
        {"three in a row",
         {". . . . . . .", "0 0 0 . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {},
         1},
        {"four in a row",
         {". . . . . . .", "0 0 0 0 . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::VERTICAL_STRIPPED},
         1},
        {"five in a column",
         {". 0 . . . . .", ". 0 . . . . .", ". 0 . . . . .", ". 0 . . . . .", ". 0 . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::BOMB},
         1},
        {"L of three and three",
         {"1 . . . . . .", "1 . . . . . .", "1 1 1 . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::PACKAGE},
         1},
        {"T of three and three",
         {". . . . . . .", "2 2 2 . . . .", ". 2 . . . . .", ". 2 . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::PACKAGE},
         1},
        {"four crossing three",
         {". . 0 . . . .", "0 0 0 0 . . .", ". . 0 . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::PACKAGE},
         1},
        {"five crossing three",
         {". . 0 . . . .", "0 0 0 0 0 . .", ". . 0 . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::BOMB},
         1},
        {"one row, two columns",
         {"1 . 1 . . . .", "1 . 1 . . . .", "1 1 1 . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {ItemsTypes::PACKAGE},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard(c.rows);
        lm().board.lastDraggedItem.reset();
        lm().board.lastSwitchedItem.reset();
        // A fixed dragged piece with a vertical swipe makes the stripe orientation certain.
        game::Item* anyPiece = At(6, 6);
        // The piece at (6, 6) is background in every case, so it can settle the stripe's direction
        // but cannot be the carrier. That is why four in a row expects a vertical stripe.
        anyPiece->moveDirection = {0, 1};
        lm().board.lastDraggedItem = anyPiece->Self<game::Item>();
        std::vector<std::vector<game::Item*>> groups;
        auto specials = Specials(groups);
        EXPECT_EQ(groups.size(), c.groups);
        // Asserted because the loop below indexes both lists by the same k.
        ASSERT_EQ(specials.size(), c.specials.size());
        for (size_t k = 0; k < specials.size(); ++k) EXPECT_EQ(specials[k].first, c.specials[k]);
        // The marks sit on the pieces and not in the groups, so they are taken off before the next
        // case is read.
        for (auto& g : groups)
            for (game::Item* i : g) i->nextType = ItemsTypes::NONE;
    }
}

TEST_F(BoardCombineTest, SpecialGoesToDraggedThenSwitchedThenRandomMember) {
    SetBoard({". . . . . . .", "0 0 0 0 . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
              ". . . . . . ."});
    game::Item* dragged = At(2, 1);
    game::Item* partner = At(1, 1);
    // Only the axis of the swipe matters to these checks: x for a horizontal stripe here, y for a
    // vertical one further down.
    dragged->moveDirection = {1.2f, 0};
    lm().board.lastDraggedItem = dragged->Self<game::Item>();
    // Both pieces belong to the run, so this step shows that the dragged one comes first.
    lm().board.lastSwitchedItem = partner->Self<game::Item>();
    std::vector<std::vector<game::Item*>> groups;
    auto specials = Specials(groups);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0].second, dragged) << "the dragged piece of the run's colour carries the special";
    EXPECT_EQ(specials[0].first, ItemsTypes::HORIZONTAL_STRIPPED) << "a swipe along the row";
    // With the old mark left on, the run could hold two marked pieces, and Specials would report
    // whichever came first in the group.
    dragged->nextType = ItemsTypes::NONE;

    // Dragged piece of another colour: the partner, when it belongs to the run.
    game::Item* outsider = At(5, 5);
    outsider->moveDirection = {0, 1.2f};
    lm().board.lastDraggedItem = outsider->Self<game::Item>();
    lm().board.lastSwitchedItem = partner->Self<game::Item>();
    specials = Specials(groups);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0].second, partner);
    EXPECT_EQ(specials[0].first, ItemsTypes::VERTICAL_STRIPPED) << "a swipe along the column, whatever the run";
    partner->nextType = ItemsTypes::NONE;

    // No dragged piece (a later cascade step): some member of the run, any orientation.
    lm().board.lastDraggedItem.reset();
    lm().board.lastSwitchedItem.reset();
    specials = Specials(groups);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_TRUE(game::IsStriped(specials[0].first));
    // Colour 0 appears only in the run, so the colour alone proves that the carrier is a member.
    EXPECT_EQ(specials[0].second->COLOR, 0);
}

TEST_F(BoardCombineTest, RunSearchReturnsOneArmAndSkipsIngredients) {
    SetBoard({"1 . . . . . .", "1 . . . . . .", "1 1 1 . . . .", ". . . . . . .", "I1 I1 I1 . . . .", ". . . . . . .",
              ". . . . . . ."});
    // The search keeps this list on the board, so it is emptied before FindMatchesAround is called
    // directly.
    lm().board.countedSquares.clear();
    auto corner = lm().GetSquare(0, 2)->FindMatchesAround(game::FindSeparating::NONE, 3, nullptr);
    EXPECT_EQ(corner.size(), 3u) << "the corner of an L returns the vertical arm";
    // The horizontal arm also has three pieces, but two of them are in columns 1 and 2, so the
    // column check tells the arms apart.
    for (game::Item* i : corner) EXPECT_EQ(i->square->col, 0);
    auto matches = lm().GetMatches();
    EXPECT_EQ(matches.size(), 2u) << "both arms are found from their own cells; ingredients never run";
    // The combine builder groups three ingredients of one kind like a colour run.
    std::vector<std::vector<game::Item*>> groups;
    // Only the groups matter here. The L is one group for the builder, though GetMatches counted
    // it as two arms, and the three ingredients are the second.
    Specials(groups);
    EXPECT_EQ(groups.size(), 2u);
}

}  // namespace
