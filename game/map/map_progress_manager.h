#pragma once
// Where the map reads and writes the stars of each level.
#include <string>

namespace game {

class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    // Stored stars of the level, 0 when nothing is stored.
    virtual int LoadLevelStarsCount(int level) = 0;
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    // Forgets the level's stars.
    virtual void ClearLevelProgress(int level) = 0;
};

// On the engine's key-value store, under the key the profile writes when a level is won.
class KeyStoreMapProgressManager final : public IMapProgressManager {
public:
    // "Level.007.StarsCount"; numbers past three digits are written in full.
    static std::string LevelKey(int level);

    int LoadLevelStarsCount(int level) override;
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;
};

}  // namespace game
