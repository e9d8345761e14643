// A save that cannot be written (the disk is full) loses nothing: the game plays on, tells the
// player, keeps the changes in memory and writes them with the next save that goes through.
// The full disk is a file-size limit: writes past it fail with EFBIG, as root too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"
#include "game/profile/save_notice.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class FullDiskTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder_ = fs::temp_directory_path() / ("orchardia_full_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        ASSERT_TRUE(store().Open((folder_ / "orchardia.db").string()));
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override {
        DiskFull(false);
        signal(SIGXFSZ, oldHandler_);
        GameTest::TearDown();
        fs::remove_all(folder_);
    }
    void DiskFull(bool full) {
        rlimit limit = saved_;
        if (full) limit.rlim_cur = static_cast<rlim_t>(fs::file_size(folder_ / "orchardia.db") + 4096);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // The box's text, its lines joined again.
    std::string Message() {
        std::string text = Object("CanvasGlobal/LevelError").GetComponentInChildren<engine::Text>(true)->text;
        for (char& c : text) c = c == '\n' ? ' ' : c;
        return text;
    }

    fs::path folder_;
    rlimit saved_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

TEST_F(FullDiskTest, GameKeepsRunningSaysSoAndSavesOnceThereIsRoom) {
    ASSERT_NE(game::InitScript::Instance, nullptr);
    game::InitScript::Instance->AddCoins(1);
    ASSERT_TRUE(store().SaveProblem().empty());
    const int coins = game::InitScript::Coins;

    DiskFull(true);
    store().SetString("Padding", std::string(256 * 1024, 'x'));  // more than the room left
    game::InitScript::Instance->AddCoins(5);                       // writes and saves at once
    EXPECT_FALSE(store().SaveProblem().empty());
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("CanvasGlobal/LevelError"));
    EXPECT_EQ(Message(), game::SaveNotice::Message(store().SaveProblem()));
    EXPECT_EQ(game::InitScript::Coins, coins + 5);
    EXPECT_EQ(store().GetInt("Coins"), coins + 5);

    PlayLevel(1);  // the game goes on
    RunSeconds(4);
    EXPECT_FALSE(IsOpen("CanvasGlobal/LevelError")) << "the message goes after its three seconds";

    DiskFull(false);
    store().DeleteKey("Padding");
    EXPECT_TRUE(store().Save());
    EXPECT_TRUE(store().SaveProblem().empty());
    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open((folder_ / "orchardia.db").string()));
    EXPECT_EQ(reopened.GetInt("Coins"), coins + 5);
    EXPECT_FALSE(reopened.HasKey("Padding"));
}

}  // namespace
