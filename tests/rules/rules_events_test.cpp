// The events are enough to mirror the board: a copy of the cells and pieces kept only from
// the events of whole games (swaps, boosts, reshuffles, the end of a won level) is the board
// the core holds, piece for piece, and the events come in the order of game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/playtest/core_bots.h"
#include "tests/rules/rules_board_text.h"

namespace {

// A second copy of the board, taken from the core once and from then on changed only through
// Apply, so that ExpectSame can prove the events leave nothing out. Piece id 0 means an empty
// cell; colour and kind count only while the id is not 0.
struct Mirror {
    struct Cell {
        game::SquareTypes type = game::SquareTypes::NONE;
        int layers = 0;
        int piece = 0, color = 0;
        game::ItemsTypes kind = game::ItemsTypes::NONE;
    };
    std::vector<Cell> cells;

    // Cells are pushed row by row because events and ExpectSame address them by the core's cell
    // index; another order would compare the wrong cells.
    explicit Mirror(const game::RulesCore& core) {
        for (int row = 0; row < core.Rows(); ++row) {
            for (int col = 0; col < core.Cols(); ++col) {
                const game::RulesPiece& p = core.Piece(col, row);
                cells.push_back({core.Cell(col, row).type, core.Cell(col, row).layers, p.id, p.color, p.type});
            }
        }
    }

    // Each case checks the mirror before changing it, so an event out of order fails where it
    // happens. A failed ASSERT leaves only this call: the event stays unapplied and later ones may
    // fail in its wake.
    void Apply(const game::RulesEvent& e) {
        using K = game::RulesEventKind;
        switch (e.kind) {
            case K::Created: {
                Cell& c = cells[static_cast<size_t>(e.cell)];
                ASSERT_EQ(c.piece, 0) << "a piece made in a full cell " << e.cell;
                c.piece = e.piece;
                c.color = e.color;
                c.kind = e.type;
                break;
            }
            case K::Destroyed: {
                Cell& c = cells[static_cast<size_t>(e.cell)];
                ASSERT_EQ(c.piece, e.piece) << "destroyed where it is not, cell " << e.cell;
                // Clearing the id is enough: the old colour and kind stay behind until another
                // piece overwrites them.
                c.piece = 0;
                break;
            }
            case K::Changed: {
                Cell& c = cells[static_cast<size_t>(e.cell)];
                ASSERT_EQ(c.piece, e.piece);
                c.color = e.color;
                c.kind = e.type;
                break;
            }
            case K::Moved: {
                // A swap's pair: the first of the two exchanges the cells, the second finds it done.
                Cell& from = cells[static_cast<size_t>(e.cell)];
                Cell& to = cells[static_cast<size_t>(e.toCell)];
                // With piece 7 in cell 3 and piece 9 in cell 4, the event for 7 swaps both cells;
                // the event for 9, from 4 to 3, then finds 9 already in cell 3. Without this check
                // it would fail the assertion below.
                if (to.piece == e.piece) break;
                ASSERT_EQ(from.piece, e.piece);
                std::swap(from.piece, to.piece);
                std::swap(from.color, to.color);
                std::swap(from.kind, to.kind);
                break;
            }
            case K::Fell: {
                Cell& from = cells[static_cast<size_t>(e.cell)];
                Cell& to = cells[static_cast<size_t>(e.toCell)];
                ASSERT_EQ(from.piece, e.piece);
                // The target must already be empty, so in a falling column the lower piece's event
                // has to come before that of the piece above it.
                ASSERT_EQ(to.piece, 0);
                to.piece = from.piece;
                to.color = from.color;
                to.kind = from.kind;
                from.piece = 0;
                break;
            }
            case K::Hit: {
                Cell& c = cells[static_cast<size_t>(e.cell)];
                // A hit reuses two fields: color carries the cell's new type and toCell the layers
                // left. Both are final values, not differences.
                c.type = static_cast<game::SquareTypes>(e.color);
                c.layers = e.toCell;
                break;
            }
            case K::Grew: {
                Cell& c = cells[static_cast<size_t>(e.cell)];
                c.type = game::SquareTypes::THRIVING;
                // Unlike a hit, growth carries no layer count, so one is added to what the mirror
                // holds. A piece standing there needs an event of its own to leave.
                ++c.layers;
                break;
            }
            // Other kinds are taken to leave the board alone; if one did change it, the final
            // comparison would differ.
            default: break;
        }
    }

    void ExpectSame(const game::RulesCore& core) const {
        for (int row = 0; row < core.Rows(); ++row) {
            for (int col = 0; col < core.Cols(); ++col) {
                const Cell& c = cells[static_cast<size_t>(core.Index(col, row))];
                const game::RulesPiece& p = core.Piece(col, row);
                EXPECT_EQ(c.type, core.Cell(col, row).type) << col << "," << row;
                EXPECT_EQ(c.layers, core.Cell(col, row).layers) << col << "," << row;
                EXPECT_EQ(c.piece, p.id) << col << "," << row;
                // An emptied cell still has its last piece's colour and kind in the mirror, so
                // these are compared only where a piece stands.
                if (p.id == 0) continue;
                EXPECT_EQ(c.color, p.color) << col << "," << row;
                EXPECT_EQ(c.kind, p.type) << col << "," << row;
            }
        }
    }
};

game::LevelFields ShippedLevel(int level) {
    std::ifstream in(std::filesystem::path(ORCHARDIA_SOURCE_DIR) / "assets" / "levels" / std::to_string(level));
    std::stringstream text;
    text << in.rdbuf();
    return rules_test::Level(text.str());
}

// Levels with every cell kind and goal between them: blocks and cages, solid and thriving
// blocks, ingredients, colour collection, a time level.
TEST(RulesEvents, MirrorTheBoardThroughWholeGames) {
    for (const int level : {5, 24, 40, 59, 61, 109, 129, 163, 179}) {
        game::RulesCore core;
        ASSERT_TRUE(core.Start(ShippedLevel(level), {}, static_cast<uint64_t>(level)));
        // The copy is taken after the deal and before recording starts, so the dealt pieces are
        // not created a second time in full cells.
        Mirror mirror(core);
        core.SetRecording(true);
        game::CoreBot bot(game::BotKind::Greedy, 3);
        game::RulesRandom boosts(static_cast<uint64_t>(level));
        for (int turn = 0; !core.Ended() && turn < 400; ++turn) {
            game::RulesMove move;
            // The upper bound is exclusive: picks run from 0 to 11, so about one turn in six tries
            // a boost and the rest go to the bot.
            const int pick = boosts.Range(0, 12);
            const int col = boosts.Range(0, core.Cols()), row = boosts.Range(0, core.Rows());
            if (pick == 0) core.UseBomb(col, row);
            else if (pick == 1) core.UseRandomColor(col, row);
            else if (bot.Pick(core, move)) core.Swap(move);
            else if (core.FindHint()) core.Idle(1);
            else core.Reshuffle();
        }
        // Equal times are allowed, since several things may happen at one moment; only a step back
        // fails.
        double last = 0;
        for (const game::RulesEvent& e : core.Events()) {
            EXPECT_GE(e.time, last) << "level " << level;
            last = e.time;
            mirror.Apply(e);
        }
        mirror.ExpectSame(core);
        EXPECT_TRUE(core.Ended()) << "level " << level;
    }
}

}  // namespace
