// The rules core against the game's scene on the same boards: shipped levels dealt in the
// scene, each board copied into the core, the greedy bot's swap played on both with refill off.
// Where no random draw decides the outcome (no special made, no kind handed out, no spreading
// block grown), both must end on the same board, and in the same game time to a frame or two.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/time/time.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/playtest/playtest_bot.h"
#include "game/playtest/playtest_quiet.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
#include "game/scenes/scene_parts.h"
#include "tests/rules/rules_board_text.h"

namespace {

// The core sets the range of both loops, so it must already be started on the same level as the
// scene. Only the square's kind, its block count and the piece's colour and kind are passed on.
void CopySceneBoard(const game::Board& board, game::RulesCore& core) {
    for (int row = 0; row < core.Rows(); ++row) {
        for (int col = 0; col < core.Cols(); ++col) {
            game::Square* s = board.GetSquare(col, row, false);
            core.SetCellForTest(col, row, s->type, static_cast<int>(s->block.size()));
            // Starting the core can leave a piece here. Without the removal it would stay where
            // the scene's square is empty, and the two boards would differ before the swap.
            core.RemovePiece(col, row);
            if (game::Item* i = s->GetItem()) core.PlacePiece(col, row, i->COLOR, i->currentType);
        }
    }
}

// Writes each square as kind:blocks:colour/piece kind, one line per row, with -1/-1 for no piece.
// A square of kind 1 with no blocks and a piece of colour 2 and kind 0 reads "1:0:2/0 ". CoreBoard
// must use the same layout, since the test compares the two texts as strings.
std::string SceneBoard(const game::Board& board, int cols, int rows) {
    std::string out;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            game::Square* s = board.GetSquare(col, row, false);
            const game::Item* i = s->GetItem();
            out += fmt::format("{}:{}:{}/{} ", static_cast<int>(s->type), s->block.size(), i ? i->COLOR : -1,
                               i ? static_cast<int>(i->currentType) : -1);
        }
        out += "\n";
    }
    return out;
}

// The core hands back a piece record for an empty cell too, so id 0 decides that there is none and
// turns colour and kind into -1, as SceneBoard does for a null item.
std::string CoreBoard(const game::RulesCore& core) {
    std::string out;
    for (int row = 0; row < core.Rows(); ++row) {
        for (int col = 0; col < core.Cols(); ++col) {
            const game::RulesPiece& p = core.Piece(col, row);
            out += fmt::format("{}:{}:{}/{} ", static_cast<int>(core.Cell(col, row).type), core.Cell(col, row).layers,
                               p.id ? p.color : -1, p.id ? static_cast<int>(p.type) : -1);
        }
        out += "\n";
    }
    return out;
}

// The test takes this count before and after the swap. A changed count means the move can't be
// compared.
int SceneThriving(const game::Board& board, int cols, int rows) {
    int n = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) n += board.GetSquare(col, row, false)->type == game::SquareTypes::THRIVING;
    }
    return n;
}

// A swap whose result no random draw of either side decides.
bool Drawless(const std::vector<game::RulesEvent>& events) {
    // One such event anywhere in the cascade rules the swap out, and a swap with no events counts
    // as drawless.
    for (const game::RulesEvent& e : events) {
        if (e.kind == game::RulesEventKind::Created || e.kind == game::RulesEventKind::Changed ||
            e.kind == game::RulesEventKind::Grew)
            return false;
    }
    return true;
}

// Five levels with three seeds and up to 15 moves each give at most 225 swaps. Each is picked on
// the scene's board, played there, then played on a core that holds a copy of the board from
// before the swap.
TEST(RulesSideBySide, SwapsEndOnTheSceneBoardInTheSceneTime) {
    int compared = 0;
    // A time level, blocks and spreading blocks, solid blocks, cages and ingredients.
    for (const int level : {67, 109, 129, 163, 59}) {
        std::ifstream in(std::filesystem::path(ORCHARDIA_SOURCE_DIR) / "assets" / "levels" / std::to_string(level));
        std::stringstream text;
        text << in.rdbuf();
        const game::LevelFields fields = rules_test::Level(text.str());
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            engine::Log::SetEcho(false);
            engine::Resources::SetRoot(ORCHARDIA_ASSETS_DIR);
            engine::HeadlessPlatform platform;
            engine::Engine& eng = engine::Engine::Get();
            eng.Init(platform, seed);
            game::RegisterQuietChecks();
            game::UseSilentAds();
            eng.Store().OpenInMemory();
            game::RegisterGameScenes();
            eng.LoadScene("game");
            eng.RunFrame();
            game::LevelManager& lm = *game::LevelManager::THIS;
            eng.Store().SetInt("OpenLevel", level);
            lm.SetGameStatus(game::GameState::PrepareGame);
            ASSERT_TRUE(eng.RunUntil([&] { return lm.gameStatus() == game::GameState::Playing; }, 30));
            // Must agree with config.refill below, or new pieces would fall on one side only.
            lm.board.refillDisabled = true;
            for (int move = 0; move < 15; ++move) {
                // The bot and the copy both read the board, so it has to be at rest first.
                ASSERT_TRUE(eng.RunUntil([] { return game::BoardSettled(); }, 60));
                game::BotMove m;
                // A finished level or a board with no move for the bot ends this game without
                // failing the test.
                if (lm.gameStatus() != game::GameState::Playing || !game::PickMove(game::BotKind::Greedy, m)) break;
                // A new core for each move keeps its events and clock to this one swap, and a
                // difference found in one move can't carry over into the next.
                game::RulesCore core;
                game::RulesConfig config;
                config.refill = false;
                config.autoFinish = false;
                ASSERT_TRUE(core.Start(fields, config, seed));
                CopySceneBoard(lm.board, core);
                // Drawless judges the swap by its recorded events, so recording has to be on
                // before the swap is played.
                core.SetRecording(true);
                const int thrivingBefore = SceneThriving(lm.board, core.Cols(), core.Rows());
                // The scene's clock has been running since the level was dealt and the core's has
                // not, so only the time passed since these two readings is compared.
                const double sceneStart = engine::Time::time(), coreStart = core.Time();
                std::string why;
                ASSERT_TRUE(game::ScenarioSwap(m.col, m.row, m.dc, m.dr, why)) << why;
                // One frame runs before the wait, which could otherwise end at once on a board the
                // swap has not moved yet.
                eng.RunFrame();
                ASSERT_TRUE(eng.RunUntil([] { return game::BoardSettled(); }, 60));
                core.Swap({m.col, m.row, m.dc, m.dr});
                // A skipped move still counts towards the 15. If the scene has left play, the next
                // turn of the loop ends the game.
                if (!Drawless(core.Events()) || lm.gameStatus() != game::GameState::Playing) continue;
                // The scene's own draw may grow a spreading block where the core's did not.
                if (SceneThriving(lm.board, core.Cols(), core.Rows()) != thrivingBefore) continue;
                // Both boards are read only now, with the scene settled again and the core's
                // cascade played out.
                const std::string scene = SceneBoard(lm.board, core.Cols(), core.Rows());
                EXPECT_EQ(CoreBoard(core), scene) << "level " << level << " seed " << seed << " move " << move;
                // 2.5 / 60 is about 0.042 s: a gap of two frames at 60 a second (0.033 s) passes,
                // one of three (0.05 s) fails. Either side may be the slower one.
                EXPECT_LE(std::fabs((engine::Time::time() - sceneStart) - (core.Time() - coreStart)), 2.5 / 60)
                    << "level " << level << " seed " << seed << " move " << move;
                ++compared;
            }
            // The engine is one shared object while the platform lives only for this seed, so the
            // engine is shut down before the platform goes out of scope.
            eng.Shutdown();
        }
    }
    // Skipped moves fail nothing, so without this floor the test could pass having compared next
    // to nothing.
    EXPECT_GE(compared, 50);
}

}  // namespace
