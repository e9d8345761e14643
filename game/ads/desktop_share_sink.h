#pragma once
// A desktop has no share sheet: the text goes to the clipboard (through the platform's share
// and clipboard services) and a small notice tells the player so.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/ads/share_request.h"

namespace game {

inline constexpr const char* kShareNoticeText = "Copied \u2014 paste it anywhere";

class DesktopShareSink final : public ShareSink {
public:
    void Send(const ShareRequest& request) override;
    std::vector<ShareRequest> sent;  // every request, for tools and tests
};

// The notice's own object: shown for a moment, then switched off.
class ShareNotice : public engine::Component {
public:
    static inline ShareNotice* instance = nullptr;
    engine::GameObject* label = nullptr;  // the notice box, switched on while it shows
    float showSeconds = 2;
    void Show();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    engine::Routine HideLater();
    engine::RoutineHandle hide_;
};

}  // namespace game
