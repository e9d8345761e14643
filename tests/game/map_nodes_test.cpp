// The map's nodes in the real game scene: each shows its number and its level's goal icon,
// a level the game would refuse shows none, and the map's buttons leave every node's hit
// area free.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/core/shipped_levels.h"
#include "game/map/levels_map.h"
#include "game/map/map_level.h"
#include "game/map/map_progress_manager.h"
#include "game/ui/map_target_icon.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::GameObject;

// Level texts are replaced before the scene is loaded, because the nodes choose their icons from
// them when the map is shown. A node's parts live in two places: the icon is a child of the node,
// the number hangs under the map's canvas. Both are found by the level's number in the object's
// name.
class MapNodesTest : public GameTest {
protected:
    static std::string LevelText(int mode, int limitKind) {
        return "MODE " + std::to_string(mode) + "\nSIZE 3/3\nLIMIT " + std::to_string(limitKind) +
               "/20\nCOLOR LIMIT 4\nSTARS 10/20/30\n10 10 10\n10 20 10\n10 10 10\n";
    }
    GameObject& Node(int n) { return Object("LevelsMap/Levels/Level" + std::to_string(n)); }
    engine::SpriteRenderer& Icon(int n) {
        return *Object("LevelsMap/Levels/Level" + std::to_string(n) + "/TargetIcon")
                    .GetComponent<engine::SpriteRenderer>();
    }
    engine::Text& Number(int n) {
        return *Object("LevelsMap/MapCanvas/Level" + std::to_string(n) + "/Number/Text").GetComponent<engine::Text>();
    }
};

TEST_F(MapNodesTest, EveryNodeShowsItsNumberAndItsLevelsGoal) {
    // With limit kind 0 the icon follows the mode, 0 to 3 in the order of this list. Limit kind 1
    // shows the clock instead, which levels 6 and 7 check for two different modes. The cases hold
    // references into this array, so it has to outlive them.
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
        // Number and name must agree, or the lookups by name below would check another level's
        // icon and text.
        ASSERT_EQ(&Node(n), &node->gameObject()) << "the node of level " << n << " is named Level" << n;
        EXPECT_TRUE(Icon(n).enabled()) << "level " << n;
        EXPECT_EQ(Number(n).text, std::to_string(n));
        EXPECT_TRUE(Number(n).gameObject().activeInHierarchy())
            << "level " << n << (node->IsLocked ? ", locked," : "") << " shows its number";
    }
    // Level 2 has no stars in a new store, so level 3 is locked.
    EXPECT_TRUE(game::LevelsMap::Instance()->GetLevel(3)->IsLocked)
        << "a fresh player: the numbers above show on locked nodes";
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
    // Hiding and showing the map is enough for the nodes to read their levels again, without
    // loading the scene anew.
    Object("LevelsMap").SetActive(false);
    Object("LevelsMap").SetActive(true);
    RunSeconds(0.2);
    EXPECT_TRUE(Icon(5).enabled());
    EXPECT_EQ(Icon(5).sprite, "Sprites/pieces/ingredient_1");
    EXPECT_FALSE(engine::Log::ContainsSince(mark, "the map node of level 5"));
}

class MapButtonsTest : public MapNodesTest {
protected:
    // The map as it opens for a player whose next level is `current`.
    void OpenMapAt(int current) {
        // Stars left by an earlier, higher `current` would keep later levels open and put the
        // character on the wrong node.
        store().DeleteAll();
        // Gives 1 to 3 stars and never 0, since a level without stars leaves the next one locked:
        // level 1 gets 2, level 2 gets 3, level 3 gets 1. For `current` 1 nothing is stored.
        for (int n = 1; n < current; ++n) store().SetInt(game::KeyStoreMapProgressManager::LevelKey(n), 1 + n % 3);
        Object("LevelsMap").SetActive(false);
        Object("LevelsMap").SetActive(true);
        RunSeconds(0.2);
    }
    // The node's hit circle on the screen, in canvas pixels.
    std::pair<engine::Vec2, float> HitCircle(int n) {
        engine::Camera& camera = *engine::Camera::main();
        GameObject& node = Node(n);
        // The collider's radius is in the node's own units; the scale turns it into world units
        // and PixelsPerUnit into pixels. The x scale stands for both axes.
        const float radius = node.GetComponent<engine::Collider2D>()->radius * node.transform.lossyScale().x;
        return {camera.WorldToScreenPoint(node.transform.position()), radius * camera.PixelsPerUnit()};
    }
};

TEST_F(MapButtonsTest, NoButtonCoversTheNodeOfTheLevelToPlayNext) {
    const int last = game::CountShippedLevels();
    // 9:16, a 20:9 phone, a 3:4 tablet and a landscape window.
    for (engine::Vec2 window : {engine::Vec2{720, 1280}, {1080, 2400}, {1536, 2048}, {1280, 720}}) {
        // Set before the scene loads, so that the map and its buttons are laid out for this window
        // from the start.
        platform.SetWindowSize(window);
        LoadGameScene();
        for (int current : {1, 2, 3, 4, 5, last - 2, last - 1, last}) {
            SCOPED_TRACE(::testing::Message() << "next level " << current << " on " << window.x << " x " << window.y);
            OpenMapAt(current);
            ASSERT_EQ(game::LevelsMap::Instance()->CharacterLevel->Number, current)
                << "the map opens at the level to play";
            const auto [center, radius] = HitCircle(current);
            // Samples the centre, a ring halfway out and one just inside the edge, each at 16
            // angles of 22.5 degrees (0.3926991 radians). The raycast looks for widgets, so an
            // empty result means that a tap there gets through to the node.
            for (float r : {0.0f, 0.5f * radius, 0.97f * radius}) {
                for (int k = 0; k < 16; ++k) {
                    const float a = static_cast<float>(k) * 0.3926991f;
                    const engine::Vec2 p{center.x + r * std::cos(a), center.y + r * std::sin(a)};
                    const GameObject* over = engine::EventSystem::RaycastTop(p);
                    EXPECT_EQ(over, nullptr) << "at " << p.x << ", " << p.y << ": " << (over ? over->name : "");
                }
            }
        }
    }
}

TEST_F(MapButtonsTest, ATapOnTheRingOfLevelTwoOpensItsMenuNotTheSettings) {
    OpenMapAt(2);
    const auto [center, radius] = HitCircle(2);
    // The edge of the ring nearest the settings button.
    const engine::Vec2 gear = engine::Canvas::CanvasPointOf(Object("LevelsMap/MapHud/Settings"));
    // The direction to the gear, scaled to nine tenths of the radius: still inside the node's
    // circle, but as close to the button as a tap on the ring is likely to come.
    const engine::Vec2 toward = (gear - center) * (0.9f * radius / (gear - center).Length());
    for (auto kind : {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = center + toward;
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
    }
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPlay"));
    EXPECT_FALSE(IsOpen("CanvasGlobal/Settings"));
    // The stored number shows that the menu was opened for level 2 and not for a neighbour.
    EXPECT_EQ(store().GetInt("OpenLevel"), 2);
}

}  // namespace
