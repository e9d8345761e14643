#pragma once
// SaveNotice: tells the player when their progress cannot be written (a full disk, a folder
// taken away). The store keeps every change in memory and retries at the next save, so the
// game plays on; the player sees "Progress could not be saved ..." on the message box, again
// every half minute while saving keeps failing, and nothing once a save goes through.
#include "engine/core/component.h"

namespace game {

class SaveNotice : public engine::Component {
public:
    static constexpr double kRepeatSeconds = 30;
    static constexpr const char* kMessage = "Progress could not be saved: is the disk full? The game keeps it and tries again.";

protected:
    void Update() override;

private:
    double shownAt_ = -1;
};

}  // namespace game
