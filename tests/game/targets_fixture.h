#pragma once
// A level of the real game scene in Playing, with the pieces laid out by a test.
#include <string>
#include <vector>

#include "game/board/board_dump.h"
#include "game/board/board_sounds.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

class LevelInPlay : public GameTest {
protected:
    // A 5 x 5 board of plain cells; `goal` lines follow MODE and LIMIT ("COLLECT COUNT 3/0").
    static std::string Level(int mode, int limitKind, int limit, const std::string& stars = "100/200/300",
                             const std::string& goal = "") {
        std::string text = "MODE " + std::to_string(mode) + "\nSIZE 5/5\nLIMIT " + std::to_string(limitKind) + "/" +
                           std::to_string(limit) + "\nCOLOR LIMIT 6\nSTARS " + stars + "\n" + goal;
        for (int row = 0; row < 5; ++row) text += "10 10 10 10 10\n";
        return text;
    }
    // A board with no run and every cell plain.
    static std::vector<std::string> PlainRows() {
        return {"0 1 2 3 4", "2 3 4 0 1", "0 1 2 3 4", "2 3 4 1 0", "4 0 1 3 2"};
    }

    void Play(const std::string& levelText, const std::vector<std::string>& rows = PlainRows()) {
        SetLevelText(1, levelText);
        PlayLevel(1);
        lm().board.refillDisabled = true;
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            std::vector<std::string> tokens;
            std::string word;
            for (char c : rows[static_cast<size_t>(row)] + " ") {
                if (c != ' ') word += c;
                else if (!word.empty()) tokens.push_back(std::exchange(word, ""));
            }
            for (int col = 0; col < static_cast<int>(tokens.size()); ++col) {
                game::SetPieceFromToken(lm().board, col, row, tokens[static_cast<size_t>(col)]);
            }
        }
        RunSeconds(0.05);
        game::ClearPlayedSounds();
    }
    game::Item* Piece(int col, int row) { return lm().GetSquare(col, row)->GetItem(); }
    int Played(const std::string& sound) {
        int n = 0;
        for (const auto& s : game::PlayedSounds()) n += s == sound;
        return n;
    }
};
