// A save that cannot be written (the disk is full) loses nothing: the game plays on, tells the
// player, keeps the changes in memory and writes them with the next save that goes through.
// The full disk is a file-size limit: writes past it fail with EFBIG, as root too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/core/save_notice.h"
#include "game/profile/init_script.h"
#include "tests/support/fault_vfs.h"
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
    void DiskFull(bool full, int room = 4096) {
        rlimit limit = saved_;
        if (full) limit.rlim_cur = static_cast<rlim_t>(fs::file_size(folder_ / "orchardia.db") + room);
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
    game::InitScript::Instance->AddCoins(5);                     // writes and saves at once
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

// The disk already full when the game starts, or a save it may not read: the file is left as
// it is, the start screen and the map say why, and once the fault passes the next save keeps
// the saved progress (adding to it what was made on top of it, when it could be read).
TEST_F(FullDiskTest, AFaultAtLaunchKeepsTheSavedProgressAndTheNextSaveBuildsOnIt) {
    struct Case {
        const char* name;
        bool readable;  // the saved values can still be read while the fault lasts
    };
    for (const Case c : {Case{"disk full at launch", true}, Case{"save unreadable at launch", false}}) {
        SCOPED_TRACE(c.name);
        store().OpenInMemory();
        fs::remove_all(folder_);
        const std::string path = (folder_ / "orchardia.db").string();
        {
            engine::KeyValueStore saved;
            ASSERT_TRUE(saved.Open(path));
            saved.SetInt("Lauched", 1);
            saved.SetInt("Coins", 777);
            saved.SetInt("Lifes", 3);
            saved.SetInt("Level.001.StarsCount", 3);
            ASSERT_TRUE(saved.Save());
        }
        FaultVfs vfs;
        if (c.readable) {
            DiskFull(true, 0);  // not one byte more: its journals cannot be made
        } else {
            vfs.Arm(FaultVfs::Op::Open, 1, true);  // every open refused
        }
        EXPECT_FALSE(store().Open(path));
        engine::Engine::Get().LoadScene("main");
        engine::Engine::Get().RunFrame();
        auto* note = Object("Canvas/StoreProblem").GetComponentInChildren<engine::Text>(true);
        EXPECT_NE(note->text.find("Progress cannot be saved"), std::string::npos) << note->text;
        LoadGameScene();
        RunSeconds(0.5);
        EXPECT_TRUE(IsOpen("CanvasGlobal/LevelError"));
        EXPECT_EQ(Message(), game::SaveNotice::Message(store().SaveProblem()));
        EXPECT_EQ(game::InitScript::Coins, c.readable ? 777 : 5) << "the saved gems, or a first launch's";

        // The fault passes; the player earns ten gems.
        DiskFull(false);
        vfs.Disarm();
        game::InitScript::Instance->AddCoins(10);
        EXPECT_TRUE(store().SaveProblem().empty()) << store().SaveProblem();
        const int coins = c.readable ? 787 : 777;  // on top of the saved 777, or the saved 777 kept
        EXPECT_EQ(game::InitScript::Coins, coins);
        for (const fs::directory_entry& e : fs::directory_iterator(folder_))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
        engine::KeyValueStore reopened;
        ASSERT_TRUE(reopened.Open(path)) << reopened.LastProblem();
        EXPECT_EQ(reopened.GetInt("Coins"), coins);
        EXPECT_EQ(reopened.GetInt("Level.001.StarsCount"), 3);
    }
}

}  // namespace

// Where the platform keeps the store in storage of its own (the browser's, written back after
// each commit), storage that will not keep it is told to the player like a failed save, and
// the message stops once a write is kept again.
TEST_F(FullDiskTest, StorageThatWillNotKeepTheStoreIsToldLikeAFailedSave) {
    ASSERT_NE(game::InitScript::Instance, nullptr);
    int commits = 0;
    store().SetAfterCommit([&] { ++commits; });
    game::InitScript::Instance->AddCoins(1);  // writes and saves at once
    EXPECT_EQ(commits, 1);
    const std::string refused = "the browser would not keep it (storage full or private browsing)";
    store().SetKeepProblem(refused);
    EXPECT_EQ(store().SaveProblem(), refused);
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("CanvasGlobal/LevelError"));
    EXPECT_EQ(Message(), game::SaveNotice::Message(refused));
    store().SetKeepProblem("");
    EXPECT_TRUE(store().SaveProblem().empty());
    store().SetAfterCommit(nullptr);
}
