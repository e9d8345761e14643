// The praise caption in the game scene: one word pops over the board when a cascade in play
// found groups in at least three steps, takes no taps, and its menu switches it off again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/board/board_dump.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
#include "tests/support/game_fixture.h"

namespace {

class PraiseTest : public GameTest {
protected:
    // A 6 x 6 score level of `moves` moves without refill; `stars` are its thresholds.
    void Play(const std::string& stars, int moves = 20) {
        SetLevelText(5, "MODE 0\nSIZE 6/6\nLIMIT 0/" + std::to_string(moves) + "\nCOLOR LIMIT 6\nSTARS " + stars +
                            "\n"
                            "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
                            "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n");
        lm().board.refillDisabled = true;
        PlayLevel(5);
        // The deal shown to its end before the test's pieces replace it.
        ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return lm().board.AtRest(); }, 10));
    }
    // A board without a run on which one swap sets off a cascade of two steps and another
    // one of three, each leaving a move.
    void Board() {
        const char* rows[] = {"1 2 1 1 2 1", "2 3 0 2 1 2", "0 0 2 0 1 3", "3 3 2 0 2 1", "3 3 1 1 3 0", "0 1 2 2 3 3"};
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) game::SetPieceFromToken(lm().board, c, r, std::string(1, rows[r][2 * c]));
        }
        lm().board.ShowRulesBoard();
        engine::Engine::Get().RunFrame();
    }
    std::vector<engine::GameObject*> Shown() {
        std::vector<engine::GameObject*> shown;
        for (const auto& word : lm().board.gratzWords) {
            if (word && word->activeInHierarchy()) shown.push_back(word.get());
        }
        return shown;
    }
    // The player's swap of (col, row) towards (dc, dr), and frames until the board has shown
    // its cascade.
    void Cascade(int col, int row, int dc, int dr) {
        std::string why;
        ASSERT_TRUE(game::ScenarioSwap(col, row, dc, dr, why)) << why;
        ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return lm().board.AtRest(); }, 10));
    }
};

// Thresholds out of reach, so that no cascade ends the level before its praise.
constexpr const char* kFarStars = "90000/95000/99000";

TEST_F(PraiseTest, ACascadeOfThreeStepsShowsOneWordThatTakesNoTapsAndGoesByItself) {
    Play(kFarStars);
    ASSERT_EQ(lm().board.gratzWords.size(), 4u);
    Board();
    Cascade(2, 1, 1, 0);
    ASSERT_EQ(lm().gameStatus(), game::GameState::Playing);
    const std::vector<engine::GameObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << "one caption after three steps";
    EXPECT_TRUE(shown[0]->name.starts_with("gratzWord"));
    const engine::GameObject* hit = engine::EventSystem::RaycastTop(engine::Canvas::CanvasPointOf(*shown[0]));
    EXPECT_TRUE(hit == nullptr || !hit->transform.IsChildOf(&shown[0]->transform)) << "taps go through to the board";

    RunSeconds(1.5);
    EXPECT_TRUE(Shown().empty()) << "its show animation ends by switching it off";
    EXPECT_FALSE(game::LevelManager::DragBlocked);
}

TEST_F(PraiseTest, TwoStepsShowNothing) {
    Play(kFarStars);
    Board();
    Cascade(1, 1, 0, 1);
    RunSeconds(0.1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PraiseTest, ACascadeThatWinsTheLevelShowsNothing) {
    Play("10/20/30", 1);  // the move that starts it is the last
    Board();
    Cascade(2, 1, 1, 0);
    EXPECT_NE(lm().gameStatus(), game::GameState::Playing) << "the cascade's win check ended play";
    EXPECT_TRUE(Shown().empty()) << "praise belongs to play only";
}

}  // namespace
