#pragma once
// Rendered sounds kept in the player's cache folder, so the synthesiser runs once per version of
// the sounds, not once per start. A file is named after a key that covers everything the render
// depends on; a file that is damaged, cut short or made for another key is never used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/synth/synth_clip.h"

namespace game {

// The key of a part of the sounds ("roster", "music"): a hash of the synthesiser's version, the
// seed and the clip names, so a new version of the sounds never plays an old file.
uint64_t SoundCacheKey(const std::string& part, uint32_t seed, const std::vector<std::string>& names);
// "<folder>/sounds-<part>-<key in hex>.pcm".
std::string SoundCacheFile(const std::string& folder, const std::string& part, uint64_t key);

// The clips of the file, or nothing when it is absent or does not hold exactly `names` intact.
std::optional<std::vector<synth::SynthClip>> ReadSoundCache(const std::string& file, uint64_t key,
                                                            const std::vector<std::string>& names);
// Clip `index` of such a file alone, the others' samples read past (the whole file is checked).
std::optional<synth::SynthClip> ReadSoundCacheClip(const std::string& file, uint64_t key,
                                                   const std::vector<std::string>& names, size_t index);
// Writes the clips through a temporary file and a rename, so a killed game leaves no half file,
// and removes the files older keys of the same part left. False when the folder is not writable
// (the game then renders again next time; nothing else depends on the cache).
bool WriteSoundCache(const std::string& file, uint64_t key, const std::vector<synth::SynthClip>& clips);

}  // namespace game
