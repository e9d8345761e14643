// The praise caption in the game scene: one word pops over the board when a cascade in play
// found groups in at least three steps, takes no taps, and its menu switches it off again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/board/board_dump.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

namespace {

class PraiseTest : public GameTest {
protected:
    // A 6 x 6 score level; `stars` are its thresholds.
    void Play(const std::string& stars) {
        SetLevelText(5, "MODE 0\nSIZE 6/6\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS " + stars +
                            "\n"
                            "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
                            "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n");
        PlayLevel(5);
    }
    // Colours 3 to 5 in diagonals make no run anywhere; `pieces` lists "col row colour" overrides.
    void Board(const std::vector<std::string>& pieces) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) game::SetPieceFromToken(lm().board, c, r, std::to_string(3 + (c + 2 * r) % 3));
        }
        for (const std::string& p : pieces) game::SetPieceFromToken(lm().board, p[0] - '0', p[2] - '0', p.substr(4));
    }
    std::vector<engine::GameObject*> Shown() {
        std::vector<engine::GameObject*> shown;
        for (const auto& word : lm().board.gratzWords) {
            if (word && word->activeInHierarchy()) shown.push_back(word.get());
        }
        return shown;
    }
    // Starts the cascade as a standing move does and runs until the board is handed back.
    void Cascade() {
        lm().board.refillDisabled = true;
        game::LevelManager::DragBlocked = true;
        lm().FindMatches();
        ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return !lm().board.CascadeRunning(); }, 10));
    }
};

// Column 0 falls three cells, lining up row 5 in colour 1, whose fall lines up colour 2 in row 5
// with the piece at column 3 (when it is there).
const std::vector<std::string> kTwoSteps = {"0 3 0", "0 4 0", "0 5 0", "0 2 1", "1 5 1", "2 5 1", "1 4 2", "2 4 2"};

std::vector<std::string> ThreeSteps() {
    std::vector<std::string> pieces = kTwoSteps;
    pieces.push_back("3 5 2");
    return pieces;
}

// Thresholds out of reach, so that no cascade ends the level before its praise.
constexpr const char* kFarStars = "90000/95000/99000";

TEST_F(PraiseTest, ACascadeOfThreeStepsShowsOneWordThatTakesNoTapsAndGoesByItself) {
    Play(kFarStars);
    ASSERT_EQ(lm().board.gratzWords.size(), 4u);
    Board(ThreeSteps());
    Cascade();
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
    Board(kTwoSteps);
    Cascade();
    RunSeconds(0.1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PraiseTest, ACascadeThatWinsTheLevelShowsNothing) {
    Play("10/20/30");
    Board(ThreeSteps());
    lm().Limit = 0;  // the move that started it was the last
    Cascade();
    EXPECT_NE(lm().gameStatus(), game::GameState::Playing) << "the cascade's win check ended play";
    EXPECT_TRUE(Shown().empty()) << "praise belongs to play only";
}

}  // namespace
