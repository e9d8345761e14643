// The player's cache of rendered sounds: read back exactly as written, and never used when it
// is damaged, cut short, made for another version of the sounds or for other clips.
#include "game/audio/sound_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::synth::SynthClip;

// SetUp derives its members in order: the clips, then the key from their names, then the file path
// from the key. It writes no cache itself, so a test has to call WriteSoundCache before it can
// read anything back.
class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that are going on at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("orchardia_sound_cache_" + std::to_string(::getpid())) / "cache";
        // Clears what an interrupted run with the same process id may have left. The folder does
        // not exist after this, so WriteSoundCache has to create it.
        fs::remove_all(folder_.parent_path());
        // The mono clip holds both ends of the 16-bit range, and the loop below brings it to 70005
        // samples, or 140010 bytes. The stereo clip has two frames of two samples.
        clips_ = {{"click", 44100, 1, {0, 1200, -1200, 32767, -32768}}, {"music/0", 44100, 2, {5, -5, 7, -7}}};
        // Longer than what a read past takes at once.
        for (int i = 0; i < 70000; ++i) clips_[0].samples.push_back(static_cast<int16_t>(i * 7));
        // The key is made from the part, a number and the clip names, not from the samples, so it
        // cannot reveal a changed sample.
        key_ = game::SoundCacheKey("roster", 1, Names());
        file_ = game::SoundCacheFile(folder_.string(), "roster", key_);
    }
    void TearDown() override { fs::remove_all(folder_.parent_path()); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SynthClip& clip : clips_) names.push_back(clip.name);
        return names;
    }
    // Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
    // string.
    std::string Bytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next read.
    void Rewrite(const std::string& bytes) const { std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes; }

    fs::path folder_;
    std::vector<SynthClip> clips_;
    uint64_t key_ = 0;
    std::string file_;
};

TEST_F(SoundCacheTest, ReadsBackWhatWasWrittenInAPrivateFolder) {
    ASSERT_TRUE(game::WriteSoundCache(file_, key_, clips_));
    auto read = game::ReadSoundCache(file_, key_, Names());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), clips_.size());
    for (size_t i = 0; i < clips_.size(); ++i) {
        EXPECT_EQ((*read)[i].name, clips_[i].name);
        EXPECT_EQ((*read)[i].sampleRate, clips_[i].sampleRate);
        EXPECT_EQ((*read)[i].channels, clips_[i].channels);
        EXPECT_EQ((*read)[i].samples, clips_[i].samples);
    }
    // One clip alone, the others read past.
    for (size_t i = 0; i < clips_.size(); ++i) {
        auto one = game::ReadSoundCacheClip(file_, key_, Names(), i);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->name, clips_[i].name);
        EXPECT_EQ(one->channels, clips_[i].channels);
        EXPECT_EQ(one->samples, clips_[i].samples);
    }
    // An index one past the last clip must give an empty result.
    EXPECT_FALSE(game::ReadSoundCacheClip(file_, key_, Names(), clips_.size()).has_value());
    // The mask leaves just the permission bits, which must be 0700: everything for the owner,
    // nothing for group or others.
    EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(SoundCacheTest, AFileThatDoesNotHoldExactlyTheseClipsIsNotUsed) {
    ASSERT_TRUE(game::WriteSoundCache(file_, key_, clips_));
    // Kept in memory because the cases overwrite the file. Each one starts again from these bytes
    // or removes the file, so no damage carries over to the next.
    const std::string good = Bytes();
    struct Case {
        const char* what;
        std::function<void()> spoil;
        uint64_t key;
        std::vector<std::string> names;
    };
    // In the version and clip-list cases the file is intact, and just the key or names asked for
    // differ from what was written.
    const Case cases[] = {
        {"a sample changed",
         [&] {
             std::string b = good;
             // Flipping one bit keeps the file's length, the key and the names as they were, so
             // only a check of the contents can notice it.
             b[b.size() - 12] ^= 1;
             Rewrite(b);
         },
         key_, Names()},
        {"cut short", [&] { Rewrite(good.substr(0, good.size() - 3)); }, key_, Names()},
        {"a byte too many", [&] { Rewrite(good + "x"); }, key_, Names()},
        {"empty", [&] { Rewrite(""); }, key_, Names()},
        {"another version of the sounds", [&] { Rewrite(good); }, key_ + 1, Names()},
        {"other clips", [&] { Rewrite(good); }, key_, {"click", "music/1"}},
        {"fewer clips", [&] { Rewrite(good); }, key_, {"click"}},
        {"no file", [&] { fs::remove(file_); }, key_, Names()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        EXPECT_FALSE(game::ReadSoundCache(file_, c.key, c.names).has_value());
        // A clip alone is not taken from a damaged file either, even where the damage is elsewhere.
        EXPECT_FALSE(game::ReadSoundCacheClip(file_, c.key, c.names, 0).has_value());
    }
}

TEST_F(SoundCacheTest, TheKeyFollowsWhatTheRenderDependsOnAndANewKeyReplacesTheOldFile) {
    const std::vector<std::string> names = Names();
    EXPECT_EQ(game::SoundCacheKey("roster", 1, names), key_);
    // Each of these three lines changes one input alone, so an input left out of the key would
    // show up here.
    EXPECT_NE(game::SoundCacheKey("music", 1, names), key_);
    EXPECT_NE(game::SoundCacheKey("roster", 2, names), key_);
    EXPECT_NE(game::SoundCacheKey("roster", 1, {"click"}), key_);
    // Names are length-prefixed: moving a character from one to the next changes the key.
    EXPECT_NE(game::SoundCacheKey("roster", 1, {"ab", "c"}), game::SoundCacheKey("roster", 1, {"a", "bc"}));

    ASSERT_TRUE(game::WriteSoundCache(file_, key_, clips_));
    const std::string music = game::SoundCacheFile(folder_.string(), "music", 7);
    ASSERT_TRUE(game::WriteSoundCache(music, 7, clips_));
    // Flipping the low eight bits always gives a key different from key_.
    const uint64_t newer = key_ ^ 0xFF;
    const std::string newerFile = game::SoundCacheFile(folder_.string(), "roster", newer);
    ASSERT_TRUE(game::WriteSoundCache(newerFile, newer, clips_));
    EXPECT_FALSE(fs::exists(file_)) << "the old key's file is of no further use";
    EXPECT_TRUE(fs::exists(newerFile));
    EXPECT_TRUE(fs::exists(music)) << "another part's file stays";
}

TEST_F(SoundCacheTest, AnUnwritableFolderIsReportedAndLeavesNothing) {
    fs::create_directories(folder_.parent_path());
    // A regular file in the folder's place makes creating the folder fail even for root, whom
    // permission bits would not stop.
    std::ofstream(folder_) << "a file where the folder should be";
    EXPECT_FALSE(game::WriteSoundCache(file_, key_, clips_));
    EXPECT_FALSE(game::ReadSoundCache(file_, key_, Names()).has_value());
}

}  // namespace
