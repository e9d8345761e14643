#pragma once
// Sharing a message with other apps. Each operation builds the request a phone's send intent
// carries and hands it to the program's share sink; store pages open with the platform's URL
// opener, never through a shell.
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/ads/share_request.h"

namespace game {

// The start screen's share button: shareText followed directly by gameLink (the designer text
// brings its own trailing space), with subject, through a chooser titled "Share Via".
ShareRequest onShareTouched(const std::string& shareText, const std::string& gameLink, const std::string& subject);
// Opens a store page (rate, more games) with the platform's URL opener.
void OpenStorePage(const std::string& url);
// Hands a request to the program's share sink (nothing when there is none).
void SendShare(const ShareRequest& request);

// The further share variants that scene buttons may bind.
class NativeShare : public engine::Component {
public:
    std::string Sharelink;  // the plain-text variant's text
    // The fixed promotional line the image variant puts before its url.
    std::string promoText;

    // Last request built, for the scene's own checks.
    ShareRequest last;

    void ShareScreenshotWithText();
    void Generalshare(const std::string& subject);
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);
    // Waits for the end of the frame so the frame finishes drawing, then shares.
    engine::Routine ShareAndroidText(std::string shareText, std::string imagePath, std::string url);
};

}  // namespace game
