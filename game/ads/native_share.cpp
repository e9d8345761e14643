/*
 * Turns a share action into a ShareRequest with its action, type and extras, then passes it to
 * SendShare, which alone looks up the sink. The component's variants also copy the request into
 * last before sending, so last is filled even when no sink is there. OpenStorePage stands apart
 * and goes straight to the platform.
 */
#include "game/ads/native_share.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ad_services.h"

namespace game {

void SendShare(const ShareRequest& request) {
    if (auto sink = AdServices::Get().shareSink) sink->Send(request);
}

ShareRequest onShareTouched(const std::string& shareText, const std::string& gameLink, const std::string& subject) {
    engine::Log::Info("onShareTouched");
    ShareRequest request;
    request.action = kActionSend;
    request.PutExtra(kExtraText, shareText + gameLink);
    request.PutExtra(kExtraSubject, subject);
    request.type = "text/plain";
    request.chooserTitle = "Share Via";
    SendShare(request);
    return request;
}

void OpenStorePage(const std::string& url) { engine::Engine::Get().platform().OpenUrl(url); }

void NativeShare::Generalshare(const std::string& subject) {
    ShareRequest request;
    request.action = kActionSend;
    request.type = "text/plain";
    request.PutExtra(kExtraSubject, subject);
    request.PutExtra(kExtraText, Sharelink);
    last = request;
    SendShare(request);
}

void NativeShare::ShareScreenshotWithText() {
    engine::Log::Info("ShareScreenshotWithText");
    // The empty subject is still put as an extra, so Extra(kExtraSubject) returns "" and not
    // nullopt.
    Generalshare("");
}

void NativeShare::Share(const std::string& shareText, const std::string& /*imagePath*/, const std::string& url,
                        const std::string& subject) {
    ShareRequest request;
    request.action = kActionSend;
    request.type = "image/png";
    request.PutExtra(kExtraStream, url);
    request.PutExtra(kExtraText, shareText);
    request.chooserTitle = subject;
    last = request;
    SendShare(request);
}

// The strings are taken by value because the coroutine reads them after its wait, when a caller's
// temporaries would be gone.
engine::Routine NativeShare::ShareAndroidText(std::string /*shareText*/, std::string imagePath, std::string url) {
    engine::Log::Info("ShareAndroidText");
    co_await engine::EndOfFrame();
    const std::string text = promoText + "\n" + url;
    ShareRequest request;
    request.action = kActionSend;
    request.type = "image/*";
    request.PutExtra(kExtraSubject, "Share game");
    request.PutExtra(kExtraTitle, "Hey install game :)");
    request.PutExtra(kExtraText, text);
    std::error_code error;
    // With the error_code overload a failed lookup doesn't throw; it counts as a missing file,
    // which leaves the stream extra out.
    const bool exists = !imagePath.empty() && std::filesystem::exists(imagePath, error);
    engine::Log::Info("File exist : {}", exists ? "True" : "False");
    if (exists) request.PutExtra(kExtraStream, "file://" + std::filesystem::absolute(imagePath, error).string());
    last = request;
    SendShare(request);
}

}  // namespace game
