// Every scenario file of the game played on the rules core alone: the same level, pieces and
// actions, and the same checks of the rules, must hold as they do on the game's scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/playtest/core_scenario.h"

namespace {

// The core plays an action to its end at once, and its random draws are its own: scenarios
// that check a state part-way through an action, or a result the scene's random source
// chose, are left to the scene.
const std::set<std::string> kSceneOnly = {
    "goals_stars_all_light_in_one_jump.scn",             // stars before the swap's cascade has run
    "no_moves_reshuffles_and_keeps_specials.scn",        // the state during the reshuffle
    "goals_win_turns_seven_moves_into_stripes.scn",      // the limit part-way through the end of a win
    "goals_time_win_converts_eight_pieces.scn",          // the same, in a time level
    "thriving_block_grows_when_none_was_destroyed.scn",  // which neighbour the random draw grows into
    "two_packages_clear_five_by_five.scn",               // pieces 0.1 s into the blast, before they fall
};

TEST(RulesScenarios, EveryScenarioHoldsOnTheRulesCore) {
    namespace fs = std::filesystem;
    int played = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORCHARDIA_SOURCE_DIR) / "tests" / "scenarios")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".scn" || kSceneOnly.count(name) > 0) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const game::ScenarioScript script = game::ParseScenario(text.str(), name);
        ASSERT_TRUE(script.Ok()) << name;
        std::ostringstream out;
        EXPECT_EQ(game::RunScenarioOnCore(script, out), game::kScenarioPassed) << out.str();
        ++played;
    }
    EXPECT_GT(played, 0);
}

}  // namespace
