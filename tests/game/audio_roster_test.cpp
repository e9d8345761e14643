// The effects roster: every field filled from the synthesiser, played by name,
// by entry or at random, all through the one effects source.
#include <map>
#include <set>
#include <string>

#include "game/audio/audio_clips.h"
#include "tests/game/audio_fixture.h"

namespace {

using game::SoundBase;

// The windowed game renders real sounds; headless runs keep silent named clips.
class RenderedAudioTest : public AudioTest {
protected:
    // Rendering has to be switched on first, because the base SetUp builds the audio objects and
    // their clips are made then.
    void SetUp() override {
        game::SetAudioRendering(true);
        AudioTest::SetUp();
    }
    // The switch is global, so it is turned off again to let later tests keep their silent clips.
    void TearDown() override {
        AudioTest::TearDown();
        game::SetAudioRendering(false);
    }
};

// Each field name must lead to either a single clip or a list. Clips carry the field's name and
// list entries add their number, so the third star sound is star/2.
TEST_F(RenderedAudioTest, EveryRosterFieldAndTrackHoldsItsClips) {
    ASSERT_NE(SoundBase::Instance, nullptr);
    // Lists played by entry number need those entries.
    const std::map<std::string, size_t> needed = {{"swish", 2}, {"star", 3}, {"gameOver", 2}, {"complete", 2}};
    for (std::string_view field : SoundBase::FieldNames()) {
        SCOPED_TRACE(std::string(field));
        if (SoundBase::Clip* clip = sound().ClipField(field)) {
            ASSERT_TRUE(*clip);
            EXPECT_EQ((*clip)->name(), field);
            EXPECT_GT((*clip)->length(), 0.03f);
            continue;
        }
        SoundBase::ClipList* list = sound().ListField(field);
        ASSERT_NE(list, nullptr) << "neither a clip nor a list";
        auto it = needed.find(std::string(field));
        // Lists played by number need enough entries for the highest number used: complete/1
        // requires two. For the others a single entry is enough.
        EXPECT_GE(list->size(), it != needed.end() ? it->second : 1);
        for (size_t i = 0; i < list->size(); ++i) {
            ASSERT_TRUE((*list)[i]);
            EXPECT_EQ((*list)[i]->name(), std::string(field) + "/" + std::to_string(i));
        }
    }
    // Pins the size of the roster, since the loop above would not notice a field missing from the
    // names.
    EXPECT_EQ(SoundBase::FieldNames().size(), 22u);

    ASSERT_EQ(music().music.size(), 2u);
    EXPECT_EQ(music().music[0]->name(), "music/0");
    EXPECT_EQ(music().music[1]->name(), "music/1");
    EXPECT_GE(music().music[1]->length(), 30.0f);
}

// Names are all that is checked here, so the silent clips are enough. An index of -1 asks for no
// particular entry and suits fields that hold a single clip.
TEST_F(AudioTest, ClipsByNameAndListEntriesByNumber) {
    struct Case {
        const char* field;
        int index;
        const char* played;
    };
    const Case cases[] = {
        {"click", -1, "click"},        {"wrongMatch", -1, "wrongMatch"}, {"block_destroy", -1, "block_destroy"},
        {"complete", 1, "complete/1"}, {"complete", 0, "complete/0"},    {"star", 2, "star/2"},
        {"gameOver", 1, "gameOver/1"}, {"swish", 0, "swish/0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // Must be an assert, because LastPlayed reads the back of the history, which is invalid
        // when nothing has been played.
        ASSERT_TRUE(SoundBase::PlaySound(c.field, c.index));
        EXPECT_EQ(LastPlayed().name, c.played);
    }
    const size_t before = engine::AudioSource::History().size();
    // An unknown name is reported through the return value and leaves no trace in the history.
    EXPECT_FALSE(SoundBase::PlaySound("noSuchSound"));
    EXPECT_EQ(engine::AudioSource::History().size(), before);
}

TEST_F(AudioTest, RandomEntriesCoverTheWholeListAndNothingElse) {
    for (const char* field : {"drop", "destroy"}) {
        SCOPED_TRACE(field);
        const SoundBase::ClipList& list = *sound().ListField(field);
        std::set<std::string> entries;
        for (const auto& clip : list) entries.insert(clip->name());
        std::set<std::string> played;
        engine::AudioSource::ClearHistory();
        // Forty picks per entry make a miss by chance negligible: if picks are even, a given entry
        // stays unplayed with odds of at most about e to the power of -40.
        for (int i = 0; i < 40 * static_cast<int>(list.size()); ++i) SoundBase::PlaySound(field);
        for (const auto& p : engine::AudioSource::History()) {
            EXPECT_TRUE(entries.count(p.name)) << p.name;
            played.insert(p.name);
        }
        // The loop above catches entries from outside the list, and this comparison catches
        // entries that were never picked.
        EXPECT_EQ(played, entries) << "the last entry must be reachable too";
    }
}

TEST_F(AudioTest, EffectsOverlapOnOneSourceWithoutNewObjects) {
    const size_t objects = eng().ObjectCount();
    // No frame runs between these calls, so a source that cut off its previous sound would lose
    // some. Five drops and one explosion must give six one-shots, with the object count unchanged.
    for (int i = 0; i < 5; ++i) SoundBase::PlaySound("drop");
    SoundBase::PlaySound("explosion");
    eng().RunFrames(2);
    EXPECT_EQ(eng().ObjectCount(), objects);
    EXPECT_EQ(platform.NullAudio().oneShots.size(), 6u);
}

}  // namespace
