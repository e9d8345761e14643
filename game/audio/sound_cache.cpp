/*
 * Keeps rendered clips in one binary file per part and key, and gives them back only when the
 * whole file checks out. The file holds a magic, the key and a clip count, then each clip's name,
 * format and samples, and last a checksum of all that came before. Reader and writer add up the
 * bytes as they pass, so both must handle the same fields in the same order and widths. A failed
 * check while reading gives nullopt, not a part of the clips. Writing goes through a temporary
 * file and a rename.
 */
#include "game/audio/sound_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/audio/synth/sound_roster.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Compared before anything else is read. If the field layout below changes, this or the key must
// change with it, or files of the old layout would be taken for the new one.
constexpr char kMagic[8] = {'O', 'R', 'C', 'H', 'S', 'N', 'D', '1'};
// These limits are tested before memory is set aside, since a damaged size would otherwise be
// acted on long before the checksum at the end is reached. The sample limit is 67,108,864, or 128
// MiB of 16-bit samples.
constexpr uint32_t kMaxClips = 1024;
constexpr uint32_t kMaxNameBytes = 256;
constexpr uint64_t kMaxSamples = 64ull << 20;  // far above the longest track

// FNV-1a, 64 bit: the key and the file's checksum.
struct Fnv {
    uint64_t hash = 0xCBF29CE484222325ull;
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
    }
    // The length goes in first so that the borders between strings count: "ab", "c" and "a", "bc"
    // have the same letters but feed different bytes to the hash.
    void Add(const std::string& text) {
        const auto size = static_cast<uint32_t>(text.size());
        Add(&size, sizeof size);
        Add(text.data(), text.size());
    }
};

// Reads fixed-size fields and arrays, adding every byte to the checksum.
class CheckedReader {
public:
    explicit CheckedReader(const std::string& file) : in_(file, std::ios::binary) {}
    bool Read(void* data, size_t bytes) {
        if (!in_.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes))) return false;
        sum_.Add(data, bytes);
        return true;
    }
    template <typename T>
    bool Read(T& value) {
        return Read(&value, sizeof value);
    }
    uint64_t Sum() const { return sum_.hash; }
    bool AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }
    bool Open() const { return static_cast<bool>(in_); }

private:
    std::ifstream in_;
    Fnv sum_;
};

class CheckedWriter {
public:
    explicit CheckedWriter(const std::string& file) : out_(file, std::ios::binary | std::ios::trunc) {}
    void Write(const void* data, size_t bytes) {
        out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
        sum_.Add(data, bytes);
    }
    template <typename T>
    void Write(const T& value) {
        Write(&value, sizeof value);
    }
    // The sum goes straight to the stream because it must not become part of itself. Closing
    // before the test flushes the last bytes, so a write that fails only then still gives false.
    bool Finish() {
        const uint64_t sum = sum_.hash;
        out_.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        out_.close();
        return static_cast<bool>(out_);
    }

private:
    std::ofstream out_;
    Fnv sum_;
};

}  // namespace

// Set by the build from the synthesiser's sources; a build without it keys by the version alone.
#ifdef ORCHARDIA_SYNTH_DIGEST
constexpr const char* kSynthSourcesDigest = ORCHARDIA_SYNTH_DIGEST;
#else
constexpr const char* kSynthSourcesDigest = "";
#endif

// Whatever can change the samples has to go into the key, or an old file would be taken for the
// new sounds. The order of the names counts too, as the clips are stored by position.
uint64_t SoundCacheKey(const std::string& part, uint32_t seed, const std::vector<std::string>& names) {
    Fnv key;
    key.Add(synth::kSynthVersion);
    key.Add(kSynthSourcesDigest);
    key.Add(part);
    key.Add(&seed, sizeof seed);
    for (const std::string& name : names) key.Add(name);
    return key.hash;
}

std::string SoundCacheFile(const std::string& folder, const std::string& part, uint64_t key) {
    // Sixteen digits and the terminator. The digits contain no dash, so the last dash in the file
    // name ends the part, which the clean-up in WriteSoundCache relies on.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return (fs::path(folder) / ("sounds-" + part + "-" + hex + ".pcm")).string();
}

namespace {

// The clips of the file, those `keep` refuses with their name only, so one long track can be
// read back without holding the others; the whole file is still checked.
std::optional<std::vector<synth::SynthClip>> ReadClips(const std::string& file, uint64_t key,
                                                       const std::vector<std::string>& names,
                                                       const std::function<bool(uint32_t)>& keep) {
    CheckedReader in(file);
    if (!in.Open()) return std::nullopt;
    char magic[sizeof kMagic];
    uint64_t fileKey = 0;
    uint32_t count = 0;
    if (!in.Read(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic)) return std::nullopt;
    if (!in.Read(fileKey) || fileKey != key || !in.Read(count) || count != names.size() || count > kMaxClips) {
        return std::nullopt;
    }
    std::vector<synth::SynthClip> clips(count);
    for (uint32_t i = 0; i < count; ++i) {
        synth::SynthClip& clip = clips[i];
        uint32_t nameBytes = 0;
        int32_t rate = 0, channels = 0;
        uint64_t samples = 0;
        if (!in.Read(nameBytes) || nameBytes > kMaxNameBytes) return std::nullopt;
        clip.name.resize(nameBytes);
        // Names must match position by position; this is why ReadSoundCacheClip can use an index
        // into the names as the clip's place in the file.
        if (!in.Read(clip.name.data(), nameBytes) || clip.name != names[i]) return std::nullopt;
        if (!in.Read(rate) || !in.Read(channels) || !in.Read(samples)) return std::nullopt;
        if (rate <= 0 || channels < 1 || channels > 2 || samples > kMaxSamples) return std::nullopt;
        clip.sampleRate = rate;
        clip.channels = channels;
        if (keep(i)) {
            clip.samples.resize(samples);
            if (!in.Read(clip.samples.data(), samples * sizeof(int16_t))) return std::nullopt;
            continue;
        }
        // Samples that are not kept must still be read, because the checksum covers them and the
        // next clip begins behind them. The buffer holds at most 32768: 100000 samples pass in
        // three full reads and a last one of 1696.
        std::vector<int16_t> skipped(std::min<uint64_t>(samples, 32768));
        for (uint64_t left = samples; left > 0;) {
            const uint64_t part = std::min<uint64_t>(left, skipped.size());
            if (!in.Read(skipped.data(), part * sizeof(int16_t))) return std::nullopt;
            left -= part;
        }
    }
    // Taken before the stored sum is read, because that read adds its own eight bytes to the
    // running sum. Bytes left after the stored sum also make the file invalid.
    const uint64_t expected = in.Sum();
    uint64_t sum = 0;
    if (!in.Read(sum) || sum != expected || !in.AtEnd()) return std::nullopt;
    return clips;
}

}  // namespace

std::optional<std::vector<synth::SynthClip>> ReadSoundCache(const std::string& file, uint64_t key,
                                                            const std::vector<std::string>& names) {
    return ReadClips(file, key, names, [](uint32_t) { return true; });
}

std::optional<synth::SynthClip> ReadSoundCacheClip(const std::string& file, uint64_t key,
                                                   const std::vector<std::string>& names, size_t index) {
    if (index >= names.size()) return std::nullopt;
    auto clips = ReadClips(file, key, names, [index](uint32_t i) { return i == index; });
    if (!clips) return std::nullopt;
    return std::move((*clips)[index]);
}

bool WriteSoundCache(const std::string& file, uint64_t key, const std::vector<synth::SynthClip>& clips) {
    std::error_code error;
    const fs::path path(file);
    // The folder sits in the player's private data folder and stays as private.
    if (fs::create_directories(path.parent_path(), error)) {
        fs::permissions(path.parent_path(), fs::perms::owner_all, error);
    }
    // Beside the target, so the rename stays within one file system and a reader finds either the
    // old file or the complete new one. The process id keeps two running games from writing to the
    // same temporary file.
    const std::string temporary = file + ".tmp-" + std::to_string(getpid());
    CheckedWriter out(temporary);
    out.Write(kMagic, sizeof kMagic);
    out.Write(key);
    // The casts fix the width of each field to what ReadClips reads; a plain size_t could take
    // another number of bytes.
    out.Write(static_cast<uint32_t>(clips.size()));
    for (const synth::SynthClip& clip : clips) {
        out.Write(static_cast<uint32_t>(clip.name.size()));
        out.Write(clip.name.data(), clip.name.size());
        out.Write(static_cast<int32_t>(clip.sampleRate));
        out.Write(static_cast<int32_t>(clip.channels));
        out.Write(static_cast<uint64_t>(clip.samples.size()));
        out.Write(clip.samples.data(), clip.samples.size() * sizeof(int16_t));
    }
    if (!out.Finish()) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    // Files of older keys of this part are of no further use.
    const std::string prefix = path.filename().string().substr(0, path.filename().string().rfind('-') + 1);
    // The prefix of "sounds-music-0123456789abcdef.pcm" is "sounds-music-". Temporary files do not
    // end in ".pcm", so those of another process are left alone. A failure here does not change
    // the result, since the new file is already in place.
    for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const bool sameKind = name.rfind(prefix, 0) == 0 && entry.path().extension() == ".pcm";
        if (sameKind && name != path.filename().string()) fs::remove(entry.path(), error);
    }
    return true;
}

}  // namespace game
