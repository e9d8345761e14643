/*
 * Checks the synthesised effects and music as raw samples, and the WAV encoding of a clip byte by
 * byte. The effects tests share one render with seed 7, made on first use and never changed, and
 * the music test has its own. Small helpers reduce a clip to its peak and its average loudness, or
 * pick numbers out of the encoded header. One test renders the effects again, with the same seed
 * and with another, to show that the seed decides the result.
 */
#include "game/audio/synth/sound_roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "game/audio/synth/wav_writer.h"

namespace {

using game::synth::SynthClip;

// Rendering takes a fraction of a second; share one render across the suite.
const std::vector<SynthClip>& Roster() {
    // The static lives until the program ends, so tests may keep references and pointers to its
    // clips.
    static const std::vector<SynthClip> clips = game::synth::RenderSoundRoster(7);
    return clips;
}
const std::vector<SynthClip>& Music() {
    // Held apart from the effects, so a run of the effects tests alone does not render the music.
    static const std::vector<SynthClip> tracks = game::synth::RenderMusic(7);
    return tracks;
}

// Works in int because the absolute value of -32768 is 32768, which 16 bits cannot hold. An empty
// clip gives 0.
int PeakOf(const SynthClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The result is a share of full scale: a constant level of 3277 gives about 0.1. An empty clip
// divides zero by zero, and the NaN then fails the loudness checks.
double RmsOf(const SynthClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
}

TEST(SoundRoster, RendersEveryRosterClipAudiblyShortAndUnclipped) {
    // Every field the effects player holds; lists named by element need their entries.
    const std::map<std::string, int> fields = {{"click", 1},
                                               {"swish", 2},
                                               {"drop", 2},
                                               {"alert", 1},
                                               {"timeOut", 1},
                                               {"star", 3},
                                               {"gameOver", 2},
                                               {"cash", 1},
                                               {"destroy", 2},
                                               {"boostBomb", 1},
                                               {"boostColorReplace", 1},
                                               {"explosion", 1},
                                               {"getStarIngr", 1},
                                               {"strippedExplosion", 1},
                                               {"complete", 2},
                                               {"block_destroy", 1},
                                               {"wrongMatch", 1},
                                               {"noMatch", 1},
                                               {"appearStipedColorBomb", 1},
                                               {"appearPackage", 1},
                                               {"destroyPackage", 1},
                                               {"colorBombExpl", 1}};
    std::map<std::string, int> rendered;
    for (const SynthClip& clip : Roster()) {
        SCOPED_TRACE(clip.name);
        const size_t slash = clip.name.find('/');
        // For a name without a slash the position is npos, and substr then returns the whole name.
        const std::string field = clip.name.substr(0, slash);
        ASSERT_TRUE(fields.count(field)) << "not a roster field";
        if (slash != std::string::npos) {
            // List entries must be numbered from 0 without gaps and arrive in that order: when
            // "swish/1" comes, one swish has been counted, so the expected suffix is "1".
            EXPECT_EQ(clip.name.substr(slash + 1), std::to_string(rendered[field]));
        }
        ++rendered[field];

        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
        const double seconds = game::synth::ClipSeconds(clip);
        EXPECT_GT(seconds, 0.03);
        // The level-complete fanfare may take its time; every other effect stays short.
        EXPECT_LT(seconds, clip.name == "complete/1" ? 3.0 : 1.5);
        // The limit is 31128.65, so the highest peak that passes is 31128.
        EXPECT_LT(PeakOf(clip), 32767 * 0.95);  // headroom, so no clip clips
        const double rms = RmsOf(clip);
        EXPECT_GT(rms, 0.03) << "too quiet next to the others";
        EXPECT_LT(rms, 0.3);
        // The average of a wave centred on zero is near 0. The limit of 100 is about 0.3 percent
        // of full scale.
        double mean = 0.0;
        for (int16_t s : clip.samples) mean += s;
        EXPECT_LT(std::fabs(mean / static_cast<double>(clip.samples.size())), 100.0) << "DC offset";
    }
    // Looking up a field that was never rendered inserts a count of 0, so a missing clip fails
    // here under its own name.
    for (const auto& [field, needed] : fields) EXPECT_GE(rendered[field], needed) << field;
}

TEST(SoundRoster, ListVariationsDiffer) {
    std::map<std::string, const SynthClip*> byName;
    for (const SynthClip& clip : Roster()) byName[clip.name] = &clip;
    for (const char* field : {"swish", "drop", "star", "gameOver", "destroy", "complete"}) {
        const std::string base(field);
        // Both names must be present before the lookups below, since operator[] would insert a
        // null pointer for a missing one.
        ASSERT_TRUE(byName.count(base + "/0") && byName.count(base + "/1")) << field;
        EXPECT_NE(byName[base + "/0"]->samples, byName[base + "/1"]->samples) << field;
    }
}

TEST(SoundRoster, SameSeedSameSoundsOtherSeedOtherNoise) {
    const std::vector<SynthClip> again = game::synth::RenderSoundRoster(7);
    ASSERT_EQ(again.size(), Roster().size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, Roster()[i].name);
        EXPECT_EQ(again[i].samples, Roster()[i].samples) << again[i].name;
    }
    const std::vector<SynthClip> other = game::synth::RenderSoundRoster(8);
    size_t differing = 0;
    for (size_t i = 0; i < other.size(); ++i) differing += other[i].samples != Roster()[i].samples ? 1 : 0;
    // One differing clip is enough, so sounds that do not depend on the seed may stay the same.
    EXPECT_GT(differing, 0u);
}

TEST(Music, TwoLongStereoLoopsThatJoinSmoothly) {
    ASSERT_EQ(Music().size(), 2u);
    EXPECT_EQ(Music()[0].name, "music/0");
    EXPECT_EQ(Music()[1].name, "music/1");
    for (const SynthClip& track : Music()) {
        SCOPED_TRACE(track.name);
        EXPECT_EQ(track.sampleRate, 44100);
        // The arithmetic below relies on two interleaved channels, with frame i of channel ch at
        // index 2 * i + ch, so any other count stops the test.
        ASSERT_EQ(track.channels, 2);
        EXPECT_GE(game::synth::ClipSeconds(track), 30.0);
        EXPECT_LT(PeakOf(track), 32767 * 0.95);
        EXPECT_GT(RmsOf(track), 0.05);
        // The jump from the last frame to the first must look like any other step of the
        // track: compare it with the track's typical sample-to-sample change.
        const size_t frames = track.samples.size() / 2;
        // Each channel is measured by itself, because neighbouring samples belong to different
        // channels and their difference is no step in time.
        for (size_t ch = 0; ch < 2; ++ch) {
            double stepSum = 0.0;
            for (size_t i = 1; i < frames; ++i)
                stepSum += std::abs(track.samples[2 * i + ch] - track.samples[2 * (i - 1) + ch]);
            const double typicalStep = stepSum / static_cast<double>(frames - 1);
            const int seam = std::abs(track.samples[ch] - track.samples[2 * (frames - 1) + ch]);
            // With a typical step of 200 the seam must stay below 850. The added 50 keeps the
            // limit from becoming too tight on a track with very small steps.
            EXPECT_LT(seam, 4.0 * typicalStep + 50.0) << "channel " << ch;
        }
        // The last half second still sounds: the loop does not fade out and back in.
        double tail = 0.0;
        // 44100 interleaved samples are 22050 stereo frames, which is half a second at this rate.
        for (size_t i = track.samples.size() - 44100; i < track.samples.size(); ++i) tail += std::abs(track.samples[i]);
        EXPECT_GT(tail / 44100.0, 300.0);
    }
}

// Joins four bytes, lowest first: 0x22, 0x56, 0, 0 gives 22050. The top byte is made unsigned
// before the shift, because 0x80 or more shifted by 24 does not fit in an int. The caller makes
// sure that at + 3 is inside the data.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
// Returns the bits unsigned; callers reading a sample cast to int16_t to get the sign back.
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(WavWriter, HeaderDescribesThePcmData) {
    const SynthClip stereo{"test", 22050, 2, {1, -2, 300, -32768, 32767, 0}};
    const std::vector<uint8_t> wav = game::synth::EncodeWav(stereo);
    // Six samples of two bytes follow the 44-byte header. The check must stop the test on failure,
    // because the reads below go up to byte 53 without a bounds check.
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the tag and the size field themselves: 56 - 8 = 48.
    EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read32(wav, 16), 16u);
    EXPECT_EQ(Read16(wav, 20), 1u);  // PCM
    EXPECT_EQ(Read16(wav, 22), 2u);
    EXPECT_EQ(Read32(wav, 24), 22050u);
    // Bytes per second: 22050 frames of two channels with two bytes each, 88200.
    EXPECT_EQ(Read32(wav, 28), 22050u * 4);
    EXPECT_EQ(Read16(wav, 32), 4u);
    EXPECT_EQ(Read16(wav, 34), 16u);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(wav, 40), 12u);
    // Samples little-endian, in order, signs intact.
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 44)), 1);
    // -2 is stored as the bytes FE FF, which read back as 65534 and become -2 in the cast.
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 46)), -2);
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 48)), 300);
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 50)), -32768);
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 52)), 32767);
}

TEST(WavWriter, ReportsAnUnwritablePath) {
    std::string error;
    // The file cannot be created because its directory does not exist. Which clip is passed does
    // not matter.
    EXPECT_FALSE(game::synth::WriteWav(Roster().front(), "/nonexistent-dir/x.wav", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
}

}  // namespace
