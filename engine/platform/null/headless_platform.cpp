/*
 * Stands in for window, sound card and system services by recording what the game asks for. Queued
 * events are handed over in order at the next poll, while sounds, opened links and shared texts
 * are kept in public members to be read back.
 */
#include "engine/platform/null/headless_platform.h"

#include "engine/core/log.h"

namespace engine {

void NullAudioDevice::PlayOneShot(int clipId, float volume) {
    if (volume > 0) oneShots.push_back(clipId);
}

void NullAudioDevice::PlayMusic(int clipId, bool loop, float volume) {
    musicClip = clipId;
    musicLoop = loop;
    musicVolume = volume;
}

// An empty path stays empty instead of turning into "/", the file system's root.
HeadlessPlatform::HeadlessPlatform(std::string prefPath, Screenshotter screenshotter)
    : prefPath_(std::move(prefPath)), screenshotter_(std::move(screenshotter)) {
    // Callers add file names to it, as to the window's folder.
    if (!prefPath_.empty() && prefPath_.back() != '/') prefPath_ += '/';
}

// Appends to out without clearing it, so events the caller still holds stay ahead of the new ones.
void HeadlessPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    while (!queued_.empty()) {
        out.push_back(queued_.front());
        queued_.pop_front();
    }
}

bool HeadlessPlatform::SaveScreenshot(const DrawList& list, const std::string& pngPath) {
    if (!screenshotter_) {
        Log::Error("Screenshot {} not written: this build has no offscreen renderer", pngPath);
        return false;
    }
    return screenshotter_(list, pngPath);
}

// Nothing is opened; the request is only recorded and logged.
void HeadlessPlatform::OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    Log::Info("Open URL {}", url);
}

void HeadlessPlatform::ShareText(const std::string& subject, const std::string& body) {
    sharedTexts.push_back(subject + "\n" + body);
    Log::Info("Share \"{}\"", subject);
}

}  // namespace engine
