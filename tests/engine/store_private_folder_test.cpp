// The player's data folder and store file are readable by the player only; folders that
// were there before keep their permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/private_folder.h"

namespace {

namespace fs = std::filesystem;

// Only the permission bits are kept, so the result compares directly with values such as 0700. If
// stat fails, the expectation is recorded, the test goes on and the zeroed struct gives 0.
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A permissive umask, as some systems have: the folder must be private all the same.
        oldMask_ = ::umask(0);
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("orchardia_private_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Under the cleared umask the new root may be open wider than this, so its mode is set
        // outright. The store test compares against this 0755 after the store has worked below the
        // root.
        fs::permissions(root_, fs::perms(0755));
    }
    void TearDown() override {
        ::umask(oldMask_);
        fs::remove_all(root_);
        engine::Log::SetEcho(true);
    }
    fs::path root_;
    mode_t oldMask_ = 0;
};

TEST_F(PrivateFolderTest, StoreCreatesItsFoldersAndFileForThePlayerOnly) {
    // Neither Orchardia nor saves exists yet, so Open has to create both levels, and each one's
    // mode is checked below.
    const fs::path db = root_ / "Orchardia" / "saves" / "orchardia.db";
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(db.string())) << store.LastProblem();
    store.SetInt("Coins", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ModeOf(root_ / "Orchardia"), 0700u);
    EXPECT_EQ(ModeOf(root_ / "Orchardia" / "saves"), 0700u);
    EXPECT_EQ(ModeOf(db), 0600u);
    EXPECT_EQ(ModeOf(root_), 0755u) << "a folder that existed keeps its mode";
}

TEST_F(PrivateFolderTest, FolderHelperCreatesNestedPathsAndNamesWhatBlocksIt) {
    std::string problem;
    // The empty last part makes the path end in a separator, which must not count as one more
    // folder to create.
    ASSERT_TRUE(engine::CreatePrivateFolder((root_ / "a" / "b" / "").string(), problem)) << problem;
    EXPECT_EQ(ModeOf(root_ / "a"), 0700u);
    EXPECT_EQ(ModeOf(root_ / "a" / "b"), 0700u);
    EXPECT_TRUE(engine::CreatePrivateFolder((root_ / "a").string(), problem)) << "an existing folder is fine";

    {
        // A plain file now stands where the next two calls want a folder, first as a parent and
        // then as the target itself.
        std::FILE* f = std::fopen((root_ / "file").c_str(), "w");
        std::fclose(f);
    }
    problem.clear();
    EXPECT_FALSE(engine::CreatePrivateFolder((root_ / "file" / "sub").string(), problem));
    EXPECT_NE(problem.find("file"), std::string::npos) << problem;
    // Emptied again so that the text searched below can only come from the call that follows.
    problem.clear();
    EXPECT_FALSE(engine::CreatePrivateFolder((root_ / "file").string(), problem));
    EXPECT_NE(problem.find("not a folder"), std::string::npos) << problem;
}

}  // namespace
