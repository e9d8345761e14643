// Every text the game reads goes through one loader: whatever stands at the path, the read ends
// with the whole file or a problem to report, never an endless read or an abort.
#include "engine/core/file_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/resources.h"
#include "engine/platform/sdl/sdl_resource_reader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after the process id, so test processes running at the same time
// don't touch each other's files. The reader is static state in Resources, so TearDown takes it
// out again before the next test.
class FileReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orchardia_reading_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "folder");
        // The two lines are 7 and 9 bytes with their newlines, which gives the 16 the first test
        // expects.
        Write("level", "MODE 0\nSIZE 2/2\n");
        // One file exactly at the cap and one a single byte over it pin the limit from both sides.
        Write("at_cap", std::string(kMaxTextFileBytes, 'x'));
        Write("past_cap", std::string(kMaxTextFileBytes + 1, 'x'));
        ::mkfifo((dir_ / "fifo").c_str(), 0600);
    }
    void TearDown() override {
        Resources::SetReader(nullptr);
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A name with a leading slash is used as it is, which lets /dev/zero share the table with
    // names inside the test folder.
    std::string Path(const std::string& name) const { return name[0] == '/' ? name : (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(FileReadingTest, EveryReaderEndsWithTheFileOrAProblem) {
    struct Case {
        const char* name;
        size_t bytes;         // read in full when the problem is empty
        const char* problem;  // the start of the problem
        // Set for the absent file alone: a folder or an oversized file has a problem too, but
        // something stands at the path.
        bool missing;
    };
    const Case cases[] = {
        {"level", 16, "", false},
        {"at_cap", kMaxTextFileBytes, "", false},
        {"past_cap", 0, "is larger than 1 MiB", false},
        {"folder", 0, "is a folder, not a file", false},
        {"/dev/zero", 0, "is not a regular file", false},  // reading it would never end
        {"fifo", 0, "is not a regular file", false},       // opening it would wait for a writer
        {"absent", 0, "does not exist", true},
    };
    struct Reader {
        const char* name;
        std::function<LoadedFile(const std::string&)> read;
    };
    const Reader readers[] = {
        {"C library", [](const std::string& p) { return ReadFileFromDisk(p, kMaxTextFileBytes); }},
        {"SDL_RWops", [](const std::string& p) { return ReadFileWithRWops(p, kMaxTextFileBytes); }},
        {"Resources::ReadFile over SDL_RWops",
         [](const std::string& p) {
             // ReadFile is given no cap here, so the rows around kMaxTextFileBytes also show that
             // it applies this limit by itself.
             Resources::SetReader(ReadFileWithRWops);
             return Resources::ReadFile(p);
         }},
    };
    for (const Reader& reader : readers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
            const LoadedFile file = reader.read(Path(c.name));
            EXPECT_EQ(file.missing, c.missing);
            if (c.problem[0] == '\0') {
                // The optional must hold a value before the next line dereferences it, so this
                // check ends the test on failure.
                ASSERT_TRUE(file.bytes.has_value()) << file.problem;
                EXPECT_EQ(file.bytes->size(), c.bytes);
                EXPECT_EQ(file.problem, "");
            } else {
                EXPECT_FALSE(file.bytes.has_value());
                EXPECT_TRUE(file.problem.starts_with(c.problem)) << file.problem;
            }
        }
    }
}

TEST_F(FileReadingTest, TheCapHoldsForTextsAReaderHandsBackWhole) {
    Resources::SetRoot(dir_.string());
    // This reader ignores the cap it is passed and returns one byte too many, so the refusal has
    // to come from Resources::Read.
    Resources::SetReader(
        [](const std::string&, size_t) { return LoadedFile::Of(std::string(kMaxTextFileBytes + 1, 'x')); });
    EXPECT_EQ(Resources::Read("Levels/1").problem, TooLargeProblem(kMaxTextFileBytes));
}

TEST_F(FileReadingTest, AResourceIsTriedWithTxtOnlyWhenNothingIsThere) {
    Resources::SetRoot(dir_.string());
    // Both a folder "3" and a file "3.txt" exist: the folder must be reported, not skipped in
    // favour of the text. Level 4 has only its .txt and is found through it, while level 5 has
    // neither and counts as missing.
    fs::create_directories(dir_ / "levels" / "3");
    Write("levels/3.txt", "MODE 0\n");
    Write("levels/4.txt", "MODE 1\n");
    EXPECT_EQ(Resources::Read("Levels/3").problem, "is a folder, not a file");
    EXPECT_EQ(Resources::Read("Levels/4").bytes, "MODE 1\n");
    EXPECT_TRUE(Resources::Read("Levels/5").missing);
    EXPECT_FALSE(Resources::Read("Levels/../../etc/passwd").bytes.has_value());
}

}  // namespace
}  // namespace engine
