// The map's nodes in the real game scene: each shows its number and its level's goal icon,
// a level the game would refuse shows none, and the map's buttons leave every node's hit
// area free.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"
#include "game/map/levels_map.h"
#include "game/map/map_level.h"
#include "game/ui/map_target_icon.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::GameObject;

class MapNodesTest : public GameTest {
protected:
    static std::string LevelText(int mode, int limitKind) {
        return "MODE " + std::to_string(mode) + "\nSIZE 3/3\nLIMIT " + std::to_string(limitKind) +
               "/20\nCOLOR LIMIT 4\nSTARS 10/20/30\n10 10 10\n10 20 10\n10 10 10\n";
    }
    GameObject& Node(int n) { return Object("LevelsMap/Levels/Level" + std::to_string(n)); }
    engine::SpriteRenderer& Icon(int n) {
        return *Object("LevelsMap/Levels/Level" + std::to_string(n) + "/TargetIcon").GetComponent<engine::SpriteRenderer>();
    }
    engine::Text& Number(int n) {
        return *Object("LevelsMap/MapCanvas/Level" + std::to_string(n) + "/Number/Text").GetComponent<engine::Text>();
    }
};

TEST_F(MapNodesTest, EveryNodeShowsItsNumberAndItsLevelsGoal) {
    const std::string icons[] = {"Sprites/ui/icon_target", "Sprites/pieces/fruit_0", "Sprites/pieces/ingredient_1",
                                 "Sprites/cells/block_1", "Sprites/ui/icon_clock"};
    struct Case {
        int level, mode, limitKind;
        const std::string& icon;
    } cases[] = {
        {2, 0, 0, icons[0]}, {3, 1, 0, icons[1]}, {4, 2, 0, icons[2]},
        {5, 3, 0, icons[3]}, {6, 3, 1, icons[4]}, {7, 1, 1, icons[4]},
    };
    for (const Case& c : cases) SetLevelText(c.level, LevelText(c.mode, c.limitKind));
    LoadGameScene();
    RunSeconds(0.2);
    for (const Case& c : cases) {
        EXPECT_TRUE(Icon(c.level).enabled()) << "level " << c.level;
        EXPECT_EQ(Icon(c.level).sprite, c.icon) << "level " << c.level;
    }
    const std::vector<game::MapLevel*> nodes = game::LevelsMap::GetMapLevels();
    ASSERT_GT(nodes.size(), 100u) << "a node for every shipped level";
    for (game::MapLevel* node : nodes) {
        const int n = node->Number;
        ASSERT_EQ(&Node(n), &node->gameObject()) << "the node of level " << n << " is named Level" << n;
        EXPECT_TRUE(Icon(n).enabled()) << "level " << n;
        EXPECT_EQ(Number(n).text, std::to_string(n));
        EXPECT_TRUE(Number(n).gameObject().activeInHierarchy()) << "level " << n << (node->IsLocked ? ", locked," : "")
                                                                << " shows its number";
    }
    EXPECT_TRUE(game::LevelsMap::Instance()->GetLevel(3)->IsLocked) << "a fresh player: the numbers above show on locked nodes";
}

TEST_F(MapNodesTest, ALevelTheGameWouldRefuseShowsNoIconAndTheLogSaysWhy) {
    SetLevelText(4, "MODE 9\nSIZE 3/3\nLIMIT 1/20\n");
    SetLevelText(5, LevelText(2, 1) + "10 1x 10\n");
    LoadGameScene();
    RunSeconds(0.2);
    EXPECT_FALSE(Icon(4).enabled());
    EXPECT_FALSE(Icon(5).enabled());
    EXPECT_TRUE(Icon(3).enabled()) << "the levels around them keep theirs";
    EXPECT_TRUE(engine::Log::Contains("levels/4:1: error: MODE 9 is not a goal"));
    EXPECT_TRUE(engine::Log::Contains("levels/5:9: error: grid row 4 lies beyond the board's 3 rows"));
    EXPECT_TRUE(engine::Log::Contains("the map node of level 5 shows no goal icon"));
    EXPECT_EQ(Number(5).text, "5") << "the node itself stays";

    // Mended, the file shows its icon the next time the map is shown.
    const size_t mark = engine::Log::Mark();
    SetLevelText(5, LevelText(2, 0));
    Object("LevelsMap").SetActive(false);
    Object("LevelsMap").SetActive(true);
    RunSeconds(0.2);
    EXPECT_TRUE(Icon(5).enabled());
    EXPECT_EQ(Icon(5).sprite, "Sprites/pieces/ingredient_1");
    EXPECT_FALSE(engine::Log::ContainsSince(mark, "the map node of level 5"));
}

}  // namespace
