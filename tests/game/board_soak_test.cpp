// A bot plays thousands of moves over boards with every cell kind and obstacle, by touches on
// the scene; after every move the board has come to rest and shows what the rules hold.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
#include "tests/support/board_view.h"
#include "tests/support/game_fixture.h"

using game::SquareTypes;

namespace {

// One board for the bot. The test joins the fields into a level text and adds the SIZE 9/9 line
// itself, so a grid needs nine rows of nine cells, and the header must not end in a newline.
struct SoakBoard {
    const char* name;
    const char* header;  // MODE, LIMIT and goal lines
    int colors;
    const char* grid;
};

// Every cell kind: holes, blocks, double blocks, cages (also over a block), crates (also over
// a block), stones and brambles.
const SoakBoard kBoards[] = {
    {"mixed", "MODE 0\nLIMIT 0/300", 5,
     "00 10 10 20 20 20 10 10 00\n10 13 10 50 50 50 10 13 10\n10 10 14 10 10 10 14 10 10\n"
     "20 10 10 16 10 16 10 10 20\n23 10 10 10 17 10 10 10 23\n20 10 24 10 10 10 24 10 20\n"
     "10 10 10 13 10 13 10 10 10\n10 10 10 10 00 10 10 10 10\n00 10 10 10 10 10 10 10 00\n"},
    {"blocks", "MODE 3\nLIMIT 0/300", 6,
     "20 20 20 20 20 20 20 20 20\n50 50 50 50 50 50 50 50 50\n20 23 20 23 20 23 20 23 20\n"
     "10 10 10 10 10 10 10 10 10\n10 14 10 14 10 14 10 14 10\n10 10 10 10 10 10 10 10 10\n"
     "10 10 17 10 10 10 17 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"},
    {"ingredients", "MODE 2\nLIMIT 0/300\nCOLLECT COUNT 3/3\nCOLLECT ITEMS 1/2", 4,
     "10 10 10 10 10 10 10 10 10\n10 10 10 00 00 00 10 10 10\n10 10 10 10 10 10 10 10 10\n"
     "10 16 10 10 10 10 10 16 10\n10 10 10 13 10 13 10 10 10\n10 10 10 10 10 10 10 10 10\n"
     "10 10 14 10 10 10 14 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"},
    {"holes", "MODE 0\nLIMIT 0/300", 3,
     "10 00 10 00 10 00 10 00 10\n10 10 10 10 10 10 10 10 10\n00 10 10 10 17 10 10 10 00\n"
     "10 10 10 10 10 10 10 10 10\n10 10 16 16 10 16 16 10 10\n10 10 10 10 10 10 10 10 10\n"
     "10 10 10 10 10 10 10 10 10\n00 00 10 10 10 10 10 00 00\n00 00 00 10 10 10 00 00 00\n"},
};

// The parameter picks both the board and the random seed, so a failing case can be run again by
// its number alone.
class BoardSoakTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    // Lists the pieces still falling or being destroyed, with the cell they belong to. It is
    // streamed into the settle assertion, so it is built just when a move fails to come to rest.
    std::string Stuck() {
        std::string out;
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
            game::Item* i = o->GetComponent<game::Item>();
            if (i->falling || i->destroying) {
                out += fmt::format(
                    "stuck piece {} colour {} kind {} falling {} destroying {} finished {} at {} {} cell {}\n",
                    i->rulesId, i->COLOR, static_cast<int>(i->currentType), i->falling, i->destroying,
                    i->animationFinished, o->transform.localPosition.x, o->transform.localPosition.y,
                    i->square ? fmt::format("({}, {})", i->square->col, i->square->row) : "none");
            }
        }
        return out;
    }
    // Empty when the board holds; otherwise what is wrong.
    std::string CheckInvariants() {
        // The checks return at the first fault found, so a later one is reached only when those
        // before it hold. They describe a board at rest and are meaningless while pieces are still
        // moving.
        if (game::LevelManager::DragBlocked) return "input is still blocked";
        for (int r = 0; r < lm().maxRows; ++r) {
            for (int c = 0; c < lm().maxCols; ++c) {
                game::Square* s = lm().GetSquare(c, r);
                if (s->GetItem() != nullptr && !s->CanGoInto())
                    return fmt::format("a piece lies in ({}, {}), a cell of kind {}", c, r, static_cast<int>(s->type));
            }
        }
        if (std::string view = ViewAgainstRules(lm().board); !view.empty()) return view;
        // Goes over the piece objects in the scene and not the cells, because a piece that no cell
        // points to would never be met by walking the grid.
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
            game::Item* i = o->GetComponent<game::Item>();
            // Pieces on their way out are not held to the link between piece and cell.
            if (o->IsPendingDestroy() || i->destroying || i->IsVanishing()) continue;
            // The link is checked both ways. If two pieces both name (3, 4) as their cell, the
            // cell can return just one of them, and the other is caught here.
            if (i->square == nullptr || i->square->GetItem() != i) return "a live piece is not the piece of its cell";
        }
        // RunInView gives an empty string when there is no run; otherwise its text becomes the
        // start of the message.
        if (std::string run = RunInView(lm().board); !run.empty()) return run + " is left";
        if (lm().moveID != lm().board.rules.Moves()) return "the moves shown are not the rules' moves";
        return "";
    }
};

// Each pass asks the rules for a hint, sometimes swaps it for a random move, plays it by touch,
// waits for rest and then checks the whole board. Passes that play nothing use up an attempt but
// are not counted as moves.
TEST_P(BoardSoakTest, BotMovesAlwaysSettleAndKeepTheBoardWhole) {
    // Parameters 0 and 4 both play "mixed", 1 and 5 "blocks", and so on: every board is played
    // twice, with different seeds.
    const SoakBoard& board = kBoards[GetParam() % 4];
    SetLevelText(1, fmt::format("{}\nSIZE 9/9\nCOLOR LIMIT {}\nSTARS 900000/900001/900002\n{}", board.header,
                                board.colors, board.grid));
    // The bot's own choices below draw from this generator too, so adding or removing a draw in
    // the loop changes the game that follows.
    engine::Random::Seed(static_cast<uint64_t>(100 + GetParam()));
    PlayLevel(1);
    engine::Engine& eng = engine::Engine::Get();
    int moves = 0;
    // The 900 attempts keep the loop finite when many of them are reshuffle waits, refused swaps
    // or swaps that go back; 260 counted moves end it normally.
    for (int attempt = 0; attempt < 900 && moves < 260; ++attempt) {
        if (lm().gameStatus() != game::GameState::Playing) break;
        game::RulesMove move;
        if (!lm().board.rules.FindHint(&move)) {
            // No move left: the board reshuffles itself a second later; wait for it as a player would.
            ASSERT_TRUE(eng.RunUntil([this] { return game::BoardSettled() && lm().board.rules.FindHint(); }, 120))
                << "the reshuffle did not settle";
            continue;
        }
        // One time in five, as the upper bound of Range is exclusive. The cell is then 0 to 8 both
        // ways, and either dc or dr becomes -1 or 1 (0 * 2 - 1 or 1 * 2 - 1) while the other stays
        // 0, so the swap is never diagonal.
        if (engine::Random::Range(0, 5) == 0) {
            // Now and then any swap, so swap-backs, cages and specials meet too.
            move = {engine::Random::Range(0, 9), engine::Random::Range(0, 9), 0, 0};
            (engine::Random::Range(0, 2) == 0 ? move.dc : move.dr) = engine::Random::Range(0, 2) * 2 - 1;
        }
        // Taken before the swap so that the end of the pass can tell a move that counted from one
        // that did not.
        const int before = lm().moveID;
        std::string why;
        if (!game::ScenarioSwap(move.col, move.row, move.dc, move.dr, why)) continue;
        ASSERT_TRUE(eng.RunUntil([] { return game::BoardSettled(); }, 120))
            << board.name << ": move " << moves << " from (" << move.col << ", " << move.row
            << ") did not settle: state " << game::GameStateName(lm().gameStatus()) << ", blocked "
            << game::LevelManager::DragBlocked << ", at rest " << lm().board.AtRest() << "\n"
            << game::ScenarioReport() << Stuck();
        // The move may have ended the level; the board is then no longer checked, and the final
        // count decides whether that came too early.
        if (lm().gameStatus() != game::GameState::Playing) break;
        std::string broken = CheckInvariants();
        ASSERT_EQ(broken, "") << board.name << " after move " << moves << "\n" << game::ScenarioReport();
        // Adds one at most, and nothing when the shown move count did not rise.
        moves += lm().moveID > before;
    }
    // Ten below the loop's target, so a level that ends shortly before 260 moves still passes.
    EXPECT_GE(moves, 250) << board.name << " ended early in state " << game::GameStateName(lm().gameStatus());
}

// Eight runs of at least 250 moves: more than 2,000 moves in all.
INSTANTIATE_TEST_SUITE_P(Boards, BoardSoakTest, ::testing::Range(0, 8));

}  // namespace
