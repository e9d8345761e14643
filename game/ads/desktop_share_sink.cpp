/*
 * Records each share request, passes its text to the platform's share and clipboard services, then
 * shows a short-lived notice if the scene has one.
 */
#include "game/ads/desktop_share_sink.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void DesktopShareSink::Send(const ShareRequest& request) {
    sent.push_back(request);
    const std::string text = request.Extra(kExtraText).value_or("");
    engine::Platform& platform = engine::Engine::Get().platform();
    platform.ShareText(request.Extra(kExtraSubject).value_or(""), text);
    platform.SetClipboard(text);
    if (request.Extra(kExtraStream)) engine::Log::Info("Share image left out: the clipboard takes text only");
    if (ShareNotice::instance) ShareNotice::instance->Show();
}

void ShareNotice::Show() {
    if (!label) return;
    label->SetActive(true);
    // A second share restarts the wait. With showSeconds at 2, sharing again after 1.5 seconds
    // keeps the notice up until 3.5, where the old routine would have hidden it at 2.
    StopRoutine(hide_);
    hide_ = StartRoutine(HideLater());
}

engine::Routine ShareNotice::HideLater() {
    // Real seconds: the notice must go away even over a paused level.
    co_await engine::RealSeconds(showSeconds);
    if (label) label->SetActive(false);
}

}  // namespace game
