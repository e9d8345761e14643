#pragma once
// Small hand-made boards for the rules core's tests, written as text: a level file, and a
// grid of pieces, one token a cell: "." or "#" none, a digit a plain piece of that colour, followed
// by "v" or "h" (striped) or "p" (package); "B" a colour bomb, "I1" / "I2" an ingredient.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/core/level_reader.h"
#include "game/rules/rules_core.h"

namespace rules_test {

inline game::LevelFields Level(const std::string& text) {
    game::LevelFields fields;
    const game::LevelReadResult result = game::ReadLevelText(text, "test", fields);
    EXPECT_TRUE(result.Ok()) << result.FormatAll();
    return fields;
}

// A level of `cols` x `rows` plain cells, or the given grid lines.
inline std::string LevelText(int cols, int rows,
                             const std::string& head = "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\n",
                             const std::string& grid = "") {
    std::string text = head + "SIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\n";
    if (!grid.empty()) return text + grid;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) text += c + 1 < cols ? "10 " : "10\n";
    }
    return text;
}

inline void SetPieces(game::RulesCore& core, const std::string& pieces) {
    std::istringstream in(pieces);
    for (int row = 0; row < core.Rows(); ++row) {
        for (int col = 0; col < core.Cols(); ++col) {
            std::string t;
            in >> t;
            ASSERT_FALSE(t.empty()) << "pieces end before cell " << col << "," << row;
            core.RemovePiece(col, row);
            if (t == "." || t == "#") continue;  // "#": a cell that holds no piece
            if (t == "B") {
                core.PlacePiece(col, row, 0, game::ItemsTypes::BOMB);
            } else if (t[0] == 'I') {
                core.PlacePiece(col, row, game::kIngredientColorBase + (t[1] - '0'), game::ItemsTypes::INGREDIENT);
            } else {
                game::ItemsTypes type = game::ItemsTypes::NONE;
                if (t.size() > 1 && t[1] == 'v') type = game::ItemsTypes::VERTICAL_STRIPPED;
                if (t.size() > 1 && t[1] == 'h') type = game::ItemsTypes::HORIZONTAL_STRIPPED;
                if (t.size() > 1 && t[1] == 'p') type = game::ItemsTypes::PACKAGE;
                core.PlacePiece(col, row, t[0] - '0', type);
            }
        }
    }
}

// The pieces as the same text, for comparing whole boards.
inline std::string Pieces(const game::RulesCore& core) {
    std::string out;
    for (int row = 0; row < core.Rows(); ++row) {
        for (int col = 0; col < core.Cols(); ++col) {
            const game::RulesPiece& p = core.Piece(col, row);
            std::string t = ".";
            if (p.id != 0) {
                switch (p.type) {
                    case game::ItemsTypes::BOMB: t = "B"; break;
                    case game::ItemsTypes::INGREDIENT:
                        t = "I" + std::to_string(p.color - game::kIngredientColorBase);
                        break;
                    default:
                        t = std::to_string(p.color);
                        if (p.type == game::ItemsTypes::VERTICAL_STRIPPED) t += "v";
                        if (p.type == game::ItemsTypes::HORIZONTAL_STRIPPED) t += "h";
                        if (p.type == game::ItemsTypes::PACKAGE) t += "p";
                }
            }
            out += t + (col + 1 < core.Cols() ? " " : "\n");
        }
    }
    return out;
}

// A core on `level` with `pieces` in place of the dealt ones, refill off unless asked.
inline game::RulesCore Board(const std::string& level, const std::string& pieces, bool refill = false,
                             uint64_t seed = 7) {
    game::RulesCore core;
    game::RulesConfig config;
    config.refill = refill;
    std::string error;
    EXPECT_TRUE(core.Start(Level(level), config, seed, &error)) << error;
    SetPieces(core, pieces);
    return core;
}

}  // namespace rules_test
