// Every scenario file of the game played on the rules core alone, its events shown on a plain
// copy of the board at the times the scene shows them: the same level, pieces and actions, and
// the same checks, part-way through an action too, must hold as they do in the game's scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/playtest/core_scenario.h"

namespace {

TEST(RulesScenarios, EveryScenarioHoldsOnTheRulesCore) {
    namespace fs = std::filesystem;
    int played = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORCHARDIA_SOURCE_DIR) / "tests" / "scenarios")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".scn") continue;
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
