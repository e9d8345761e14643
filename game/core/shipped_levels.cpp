#include "game/core/shipped_levels.h"

#include <cstdint>
#include <vector>

#include "engine/core/resources.h"

namespace game {

namespace {

// Every game scene counts the levels and every map node asks for its goal; the files only
// change with the assets folder, and each is read once on the way.
const std::vector<ShippedLevel>& Levels() {
    static uint64_t readAt = ~uint64_t{0};
    static std::vector<ShippedLevel> levels;
    if (readAt == engine::Resources::Generation()) return levels;
    levels.clear();
    for (;;) {
        const std::string resource = LevelResourcePath(static_cast<int>(levels.size()) + 1);
        engine::LoadedFile file = engine::Resources::Read(resource);
        // A level whose file cannot be read still has its node; entering it says why it cannot be played.
        if (file.missing) break;
        ShippedLevel& level = levels.emplace_back();
        const std::string fileName = engine::Resources::PathOf(resource);
        if (file.bytes) {
            level.check = ReadLevelGoal(*file.bytes, fileName, level.goal);
        } else {
            level.check.fileName = fileName;
            level.check.AddError(0, "the level file " + file.problem);
        }
    }
    readAt = engine::Resources::Generation();
    return levels;
}

}  // namespace

int CountShippedLevels() { return static_cast<int>(Levels().size()); }

const ShippedLevel* FindShippedLevel(int n) {
    const std::vector<ShippedLevel>& levels = Levels();
    if (n < 1 || n > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(n - 1)];
}

}  // namespace game
