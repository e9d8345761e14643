/*
 * Knows the permitted range of the profile's stored integers and brings stray values back into it.
 * StoredRangeOf tries a key against the fixed table, then the boost names, then the two per-level
 * patterns. RepairStoredValues runs the stored keys through it and rewrites those that are out of
 * range or not integers. Keys that match nothing, such as DateOfExit and RestLifeTimer, are left
 * as they are.
 */
#include "game/profile/stored_ranges.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/profile/boost_type.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {

// Past any level the map holds, and small enough that "next level" (n + 1) cannot overflow.
constexpr int kMaxLevel = 100000;
// Any balance a player can earn, with room for a purchase on top of it without overflow.
constexpr int kMaxGems = 1000000000;
constexpr int kMaxBoostStock = 9999;
constexpr int kLivesCap = -1;  // stands for the profile's CapOfLife

struct Row {
    const char* key;
    StoredRange range;
};

const Row kRows[] = {
    {keys::Lifes, {0, kLivesCap}},
    {keys::Coins, {0, kMaxGems}},
    {keys::Lauched, {0, 1}},
    {keys::Music, {0, 1}},
    {keys::Sound, {0, 1}},
    {keys::ReducedMotion, {0, 1}},
    {keys::OpenLevel, {0, kMaxLevel}},
    {keys::LastUnlock, {0, kMaxLevel}},
    {keys::OpenLevelTest, {0, 1}},
    {keys::Rated, {0, 1}},
};

bool AllDigits(const std::string& text, size_t from, size_t to) {
    // An empty span is refused, so "Score" with no number after it is not taken for a level's
    // score.
    if (from >= to) return false;
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold.
    for (size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

bool StoredRangeOf(const std::string& key, int capOfLife, StoredRange& range) {
    for (const Row& row : kRows) {
        if (key != row.key) continue;
        range = row.range;
        // The cap is known only at run time, so the marker is swapped for it here. A negative cap
        // counts as 0, because std::clamp needs a maximum no lower than the minimum.
        if (range.max == kLivesCap) range.max = std::max(capOfLife, 0);
        return true;
    }
    for (BoostType boost : {BoostType::ExtraMoves, BoostType::Packages, BoostType::Stripes, BoostType::ExtraTime,
                            BoostType::Bomb, BoostType::Colorful_bomb, BoostType::Hand, BoostType::Random_color}) {
        if (key != keys::Boost(boost)) continue;
        range = {0, kMaxBoostStock};
        return true;
    }
    // "Level.{0:000}.StarsCount" and "Score" with the level number.
    const std::string starsPrefix = "Level.", starsSuffix = ".StarsCount";
    // The size test demands at least one character between prefix and suffix, and so also keeps
    // the subtractions after it from wrapping round. "Level.007.StarsCount" passes with the digits
    // 007.
    if (key.size() > starsPrefix.size() + starsSuffix.size() && key.rfind(starsPrefix, 0) == 0 &&
        key.compare(key.size() - starsSuffix.size(), starsSuffix.size(), starsSuffix) == 0 &&
        AllDigits(key, starsPrefix.size(), key.size() - starsSuffix.size())) {
        range = {0, 3};
        return true;
    }
    if (key.rfind("Score", 0) == 0 && AllDigits(key, 5, key.size())) {
        // Only negative scores fall outside this.
        range = {0, INT_MAX};
        return true;
    }
    return false;
}

int RepairStoredValues(engine::KeyValueStore& store, int capOfLife) {
    int repaired = 0;
    for (const std::string& key : store.Keys()) {
        StoredRange range;
        if (!StoredRangeOf(key, capOfLife, range)) continue;
        if (!store.HoldsInt(key)) {
            // Gives 0 for the ranges above, which all start there.
            const int value = std::clamp(0, range.min, range.max);
            engine::Log::Warning("Stored {} is not a whole number; set to {}", key, value);
            store.SetInt(key, value);
            ++repaired;
            continue;
        }
        const int stored = store.GetInt(key);
        // With a cap of 5, stored lives of 9 become 5 and -2 becomes 0.
        const int value = std::clamp(stored, range.min, range.max);
        if (value == stored) continue;
        engine::Log::Warning("Stored {} = {} is outside {} to {}; set to {}", key, stored, range.min, range.max, value);
        store.SetInt(key, value);
        ++repaired;
    }
    // One save covers all repairs, and none is made when nothing changed.
    if (repaired > 0) store.Save();
    return repaired;
}

}  // namespace game
