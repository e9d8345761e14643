#pragma once
// Every integer the game keeps in the store has a range it can hold: lives 0 to the cap, gems
// not below 0, stars 0 to 3, switches 0 or 1, and so on. A value outside it (a store edited by
// hand, a bug of an older version) would show as millions of hearts or a negative balance, and
// feed arithmetic that overflows; it is clamped here, logged once, and saved back, so the next
// launch finds it mended. Kept as one table: a new stored key gets its row here.
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

struct StoredRange {
    int min;
    int max;
};

// The range of `key` with lives capped at capOfLife; false for keys that are not integers the
// game keeps (the life timer, the exit moment, keys of other programs).
bool StoredRangeOf(const std::string& key, int capOfLife, StoredRange& range);
// Clamps every stored integer into its range (a key holding another type gets the value its
// readers would see, the range's nearest to 0), logs each repair and saves once. Returns the
// number of keys repaired.
int RepairStoredValues(engine::KeyValueStore& store, int capOfLife);

}  // namespace game
