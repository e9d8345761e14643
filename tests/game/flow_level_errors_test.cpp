// A level whose file is missing or refused is never started.
#include "engine/core/file_reading.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "tests/support/game_fixture.h"

using game::GameState;

namespace {

class FlowLevelErrorsTest : public GameTest {
protected:
    std::string ErrorText() { return Object("CanvasGlobal/LevelError/Text").GetComponent<engine::Text>()->text; }
};

TEST_F(FlowLevelErrorsTest, MissingOrRefusedLevelStaysOnTheMapAndChangesNothing) {
    // A text that starts with '/' is a path to point the level at, and other text becomes the
    // level's content. The logged field is only a part of the expected log line.
    struct Case {
        const char* what;
        int level;
        const char* text;  // nullptr: no file
        const char* logged;
    };
    // The 16 bytes of header come on top of a full cap of '#', so the text is 16 bytes too large.
    // It must outlive the table, which keeps only its c_str() pointer.
    const std::string oversized = "MODE 0\nSIZE 2/2\n" + std::string(engine::kMaxTextFileBytes, '#');
    const Case cases[] = {
        {"missing file", 7, nullptr, "levels/7: error: level file not found"},
        {"row beyond the board", 8, "MODE 0\nSIZE 2/2\nLIMIT 0/10\n10 10\n10 10\n10 10\n", "levels/8:6: error:"},
        {"token beyond the columns", 9, "MODE 0\nSIZE 2/2\nLIMIT 0/10\n10 10 10\n10 10\n", "levels/9:4: error:"},
        // Star scores past the cap would overflow the progress bar's whole-percent arithmetic.
        {"star scores past the cap", 10, "MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 30000000/40000000/50000000\n",
         "levels/10:4: error: STARS score 30000000 is outside the 0 to 10000000"},
        {"limit past the cap", 11, "MODE 0\nSIZE 2/2\nLIMIT 0/100000\n",
         "levels/11:3: error: LIMIT value 100000 is more"},
        {"a folder", 12, "/", "levels/12: error: the level file is a folder, not a file"},
        {"a device that never ends", 13, "/dev/zero", "levels/13: error: the level file is not a regular file"},
        {"larger than the cap", 14, oversized.c_str(), "levels/14: error: the level file is larger than 1 MiB"},
    };
    int music = 0;
    lm().hooks.playMusic = [&](int) { ++music; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text && c.text[0] == '/') {
            PointLevelAt(c.level, c.text);
        } else if (c.text) {
            SetLevelText(c.level, c.text);
        } else {
            RemoveLevel(c.level);
        }
        // Copies only the LevelFields part of the manager, the part that the comparison after the
        // start casts back to.
        const game::LevelFields before = lm();
        // The default of -1 keeps a key that is not stored apart from a stored 0.
        const int lifesBefore = store().GetInt("Lifes", -1);
        const int coinsBefore = store().GetInt("Coins", -1);
        // The mark limits the log search to this case, so a line logged by an earlier one cannot
        // satisfy it.
        const size_t mark = engine::Log::Mark();
        StartLevel(c.level);
        EXPECT_EQ(lm().gameStatus(), GameState::Map);
        EXPECT_TRUE(engine::Log::ContainsSince(mark, c.logged));
        EXPECT_TRUE(Object("LevelsMap").activeSelf());
        EXPECT_FALSE(Object("Level").activeSelf());
        EXPECT_FALSE(IsOpen("Level/Canvas/PrePlay"));
        EXPECT_TRUE(IsOpen("CanvasGlobal/LevelError"));
        EXPECT_NE(ErrorText().find(std::to_string(c.level)), std::string::npos) << ErrorText();
        EXPECT_TRUE(before == static_cast<const game::LevelFields&>(lm())) << "level fields untouched";
        EXPECT_EQ(lm().passLevelCounter, 0);
        EXPECT_EQ(music, 0);
        // The player's choice stays stored even though the level was refused.
        EXPECT_EQ(store().GetInt("OpenLevel"), c.level);
        EXPECT_EQ(store().GetInt("Lifes", -1), lifesBefore) << "no life spent";
        EXPECT_EQ(store().GetInt("Coins", -1), coinsBefore);
        for (const char* key : {"OpenLevelTest", "Rated", "LastUnlock"}) {
            EXPECT_FALSE(store().HasKey(key)) << key;
        }
    }
    RunSeconds(3.1);
    EXPECT_FALSE(IsOpen("CanvasGlobal/LevelError")) << "the message goes away by itself";
}

// The step from level 3 to 4 is stored before the missing file is noticed. The wait of 1.5 seconds
// goes past the one second after which the next level's menu would open.
TEST_F(FlowLevelErrorsTest, NoPreLevelMenuForAMissingNextLevel) {
    RemoveLevel(4);
    store().SetInt("OpenLevel", 3);
    lm().SetGameStatus(GameState::PrePlayNextLevel);
    EXPECT_EQ(store().GetInt("OpenLevel"), 4);
    EXPECT_TRUE(IsOpen("CanvasGlobal/LevelError"));
    RunSeconds(1.5);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
}

// The request is used up even when its level cannot be prepared. Left at 1, it would make the next
// write of Map try the same level again.
TEST_F(FlowLevelErrorsTest, OpenLevelTestOfAMissingLevelShowsTheMap) {
    RemoveLevel(7);
    store().SetInt("OpenLevel", 7);
    store().SetInt("OpenLevelTest", 1);
    lm().SetGameStatus(GameState::Map);
    EXPECT_EQ(lm().gameStatus(), GameState::Map);
    EXPECT_TRUE(Object("LevelsMap").activeSelf());
    EXPECT_EQ(store().GetInt("OpenLevelTest"), 0);
}

}  // namespace
