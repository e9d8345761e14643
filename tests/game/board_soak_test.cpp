// A bot plays thousands of moves over boards with every cell kind and obstacle; after every
// move the board has come to rest and holds its invariants.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "game/board/ai.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

using game::SquareTypes;

namespace {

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

class BoardSoakTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    std::string Stuck() {
        std::string out;
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
            game::Item* i = o->GetComponent<game::Item>();
            if (i->falling || i->destroying) {
                out += fmt::format(
                    "stuck piece colour {} kind {} falling {} destroying {} finished {} at {} {} cell {}\n", i->COLOR,
                    static_cast<int>(i->currentType), i->falling, i->destroying, i->animationFinished,
                    o->transform.localPosition.x, o->transform.localPosition.y,
                    i->square ? fmt::format("({}, {})", i->square->col, i->square->row) : "none");
            }
        }
        return out;
    }
    // Empty when the board holds; otherwise what is wrong.
    std::string CheckInvariants() {
        if (game::LevelManager::DragBlocked) return "input is still blocked";
        for (int r = 0; r < lm().maxRows; ++r) {
            for (int c = 0; c < lm().maxCols; ++c) {
                game::Square* s = lm().GetSquare(c, r);
                game::Item* i = s->GetItem();
                if (i == nullptr) continue;
                if (i->square != s) return fmt::format("the piece in ({}, {}) thinks it lies elsewhere", c, r);
                if (!s->CanGoInto())
                    return fmt::format("a piece lies in ({}, {}), a cell of kind {}", c, r, static_cast<int>(s->type));
            }
        }
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
            game::Item* i = o->GetComponent<game::Item>();
            if (o->IsPendingDestroy() || i->destroying || i->IsVanishing()) continue;
            if (i->square == nullptr || i->square->GetItem() != i) return "a live piece is not the piece of its cell";
        }
        if (!lm().GetMatches().empty()) return "a run of three is left";
        return "";
    }
};

TEST_P(BoardSoakTest, BotMovesAlwaysSettleAndKeepTheBoardWhole) {
    const SoakBoard& board = kBoards[GetParam() % 4];
    SetLevelText(1, fmt::format("{}\nSIZE 9/9\nCOLOR LIMIT {}\nSTARS 900000/900001/900002\n{}", board.header,
                                board.colors, board.grid));
    engine::Random::Seed(static_cast<uint64_t>(100 + GetParam()));
    PlayLevel(1);
    int moves = 0, reshuffles = 0;
    for (int attempt = 0; attempt < 900 && moves < 260; ++attempt) {
        if (lm().gameStatus() != game::GameState::Playing) break;
        int col, row, dc = 0, dr = 0;
        game::AI* ai = game::AI::THIS;
        ASSERT_NE(ai, nullptr);
        if (!ai->FindMove()) {
            // No move left: wait like a player would, for the banner and the reshuffle.
            RunSeconds(1.5);
            ASSERT_TRUE(engine::Engine::Get().RunUntil([] { return game::BoardSettled(); }, 120))
                << "the reshuffle did not settle";
            ++reshuffles;
            continue;
        }
        if (engine::Random::Range(0, 5) != 0 && ai->FindMove() && ai->tipItem != nullptr) {
            col = ai->tipItem->square->col;
            row = ai->tipItem->square->row;
            dc = static_cast<int>(ai->vDirection.x);
            dr = -static_cast<int>(ai->vDirection.y);
        } else {
            // Now and then any swap, so swap-backs, cages and specials meet too.
            col = engine::Random::Range(0, 9);
            row = engine::Random::Range(0, 9);
            (engine::Random::Range(0, 2) == 0 ? dc : dr) = engine::Random::Range(0, 2) * 2 - 1;
        }
        game::Square* s = lm().GetSquare(col, row);
        if (s == nullptr || s->GetItem() == nullptr || s->type == SquareTypes::WIREBLOCK) continue;
        int before = lm().moveID;
        s->GetItem()->SwitchDirection({static_cast<float>(-dc), static_cast<float>(dr), 0});
        ASSERT_TRUE(engine::Engine::Get().RunUntil([] { return game::BoardSettled(); }, 120))
            << board.name << ": move " << moves << " from (" << col << ", " << row << ") did not settle: state "
            << game::GameStateName(lm().gameStatus()) << ", blocked " << game::LevelManager::DragBlocked << ", cascade "
            << lm().board.cascadeRunning_ << ", sweeps " << lm().board.sweepsRunning_ << ", regen "
            << lm().board.regenRunning_ << "\n"
            << game::ScenarioReport() << Stuck();
        if (lm().gameStatus() != game::GameState::Playing) break;
        std::string broken = CheckInvariants();
        ASSERT_EQ(broken, "") << board.name << " after move " << moves << "\n" << game::ScenarioReport();
        moves += lm().moveID > before;
    }
    EXPECT_GE(moves, 250) << board.name << " ended early in state " << game::GameStateName(lm().gameStatus())
                          << " after " << reshuffles << " reshuffles";
}

// Eight runs of at least 250 moves: more than 2,000 moves in all.
INSTANTIATE_TEST_SUITE_P(Boards, BoardSoakTest, ::testing::Range(0, 8));

}  // namespace
