#pragma once
// SaveNotice: tells the player when their progress cannot be written (a full disk, a folder
// taken away, a save the game may not read). The store keeps every change in memory and
// retries at the next save, so the game plays on; the player sees "Progress cannot be saved:
// <why>" on the message box, again every half minute while saving keeps failing, and nothing
// once a save goes through.
#include <string>

#include "engine/core/component.h"

namespace game {

class SaveNotice : public engine::Component {
public:
    static constexpr double kRepeatSeconds = 30;
    // The store's reason ("the disk is full (database or disk is full)") in the player's words.
    static std::string Message(const std::string& reason);

protected:
    void Update() override;

private:
    double shownAt_ = -1;
};

}  // namespace game
