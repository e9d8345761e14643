#pragma once
// A level of the real game scene in Playing, with the pieces laid out by a test and played by
// touches as a player plays them.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/board/board_dump.h"
#include "game/board/board_sounds.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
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
    // `level` with the cell at (col, row) given the record `cell` ("20": one block layer).
    static std::string WithCell(std::string level, int col, int row, const std::string& cell) {
        size_t at = level.find("\n10 10 10 10 10\n") + 1;
        for (int r = 0; r < row; ++r) at = level.find('\n', at) + 1;
        level.replace(at + 3 * static_cast<size_t>(col), 2, cell);
        return level;
    }
    // A board with no run and every cell plain. Its move (1, 3) down lines up colour 0 along
    // the bottom row, and nothing falls into a second run; (4, 1) left would line up colour 3
    // in column 3, so the board keeps a move after the first (a board without one is
    // reshuffled a second after it comes to rest).
    static std::vector<std::string> PlainRows() {
        return {"0 1 2 3 4", "2 3 4 0 3", "0 1 2 3 4", "2 0 4 1 3", "0 3 0 1 2"};
    }

    // Plays `levelText` without refill, with `rows` of piece tokens on the board.
    void Play(const std::string& levelText, const std::vector<std::string>& rows = PlainRows()) {
        SetLevelText(1, levelText);
        lm().board.refillDisabled = true;
        PlayLevel(1);
        // What the rules still have to show of the deal is shown before the test's pieces
        // replace it.
        ASSERT_TRUE(Settle());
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
        lm().board.ShowRulesBoard();
        RunSeconds(0.05);
        game::ClearPlayedSounds();
    }
    game::Item* Piece(int col, int row) { return lm().GetSquare(col, row)->GetItem(); }
    int Played(const std::string& sound) {
        int n = 0;
        for (const auto& s : game::PlayedSounds()) n += s == sound;
        return n;
    }
    // The player drags the piece at (col, row) one cell towards (dc, dr); false when the touch
    // started no drag.
    bool Swap(int col, int row, int dc, int dr) {
        std::string why;
        const bool dragged = game::ScenarioSwap(col, row, dc, dr, why);
        EXPECT_TRUE(dragged) << why;
        return dragged;
    }
    bool Tap(int col, int row) {
        std::string why;
        const bool tapped = game::ScenarioTap(col, row, why);
        EXPECT_TRUE(tapped) << why;
        return tapped;
    }
    // Runs frames until the board has shown everything the rules did; false after maxSeconds.
    bool Settle(double maxSeconds = 10) {
        return engine::Engine::Get().RunUntil([&] { return lm().board.AtRest(); }, maxSeconds);
    }
    // The pictures of the collected pieces and layers that started to fly while `frames` ran,
    // with where each was last seen.
    std::vector<std::pair<std::string, engine::Vec3>> WatchFlyers(int frames) {
        std::vector<std::pair<std::string, engine::Vec3>> flights;
        std::vector<std::pair<engine::GameObject*, size_t>> last;
        for (int frame = 0; frame < frames; ++frame) {
            std::vector<std::pair<engine::GameObject*, size_t>> now;
            engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
                if (o.name != "Flyer") return;
                size_t k = flights.size();
                for (const auto& [seen, index] : last) {
                    if (seen == &o) k = index;
                }
                if (k == flights.size())
                    flights.emplace_back(o.GetComponent<engine::SpriteRenderer>()->sprite, engine::Vec3{});
                flights[k].second = o.transform.position();
                now.emplace_back(&o, k);
            });
            last = std::move(now);
            engine::Engine::Get().RunFrame();
        }
        return flights;
    }
};
