/*
 * Turns a clip into a complete 16-bit PCM WAV image, a 44-byte header followed by the samples.
 * WriteWav saves exactly the bytes EncodeWav builds, so the disk and memory forms match.
 */
#include "game/audio/synth/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace game::synth {

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Low half first, which with Put16's low byte first makes the value little-endian: 0x11223344
    // goes out as 44 33 22 11.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const SynthClip& clip) {
    const auto channels = static_cast<uint32_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // Written byte by byte: WAV is little-endian whatever the host is.
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteWav(const SynthClip& clip, const std::string& path, std::string* error) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches both a failed open, which skips the write, and a failed write.
    if (!file) {
        if (error) *error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace game::synth
