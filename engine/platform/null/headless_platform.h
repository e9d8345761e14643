#pragma once
// The headless platform: no window and no sound card, every frame exactly 1/60 s, input only
// from what a test or script queues. Screenshots go through an optional offscreen renderer.
#include <deque>
#include <functional>

#include "engine/platform/platform.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    void LoadClip(int, PcmData) override {}
    void UnloadClip(int) override {}
    void PlayOneShot(int clipId, float volume) override;
    void PlayMusic(int clipId, bool loop, float volume) override;
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { musicClip = -1; }

    std::vector<int> oneShots;  // clip ids in play order (only those played at volume > 0)
    int musicClip = -1;
    bool musicLoop = false;
    float musicVolume = 1;
};

class HeadlessPlatform final : public Platform {
public:
    using Screenshotter = std::function<bool(const DrawList&, const std::string&)>;
    explicit HeadlessPlatform(std::string prefPath = "", Screenshotter screenshotter = nullptr);

    bool Headless() const override { return true; }
    double FrameSeconds() override { return 1.0 / 60.0; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    bool EventsPending() const override { return !queued_.empty(); }
    void Present(const DrawList&) override {}
    bool SaveScreenshot(const DrawList& list, const std::string& pngPath) override;
    AudioDevice& Audio() override { return device_ != nullptr ? *device_ : audio_; }
    Vec2 WindowSize() const override { return windowSize_; }
    SafeInsets SafeArea() const override { return safeArea_; }
    void OpenUrl(const std::string& url) override;
    void ShareText(const std::string& subject, const std::string& body) override;
    void SetClipboard(const std::string& text) override { clipboard = text; }
    std::string PrefPath() override { return prefPath_; }

    // Delivered at the next PollEvents.
    void Queue(const PlatformEvent& event) { queued_.push_back(event); }
    void SetWindowSize(Vec2 size) { windowSize_ = size; }
    // Stands in for a phone's notch and gesture bar (window pixels).
    void SetSafeArea(SafeInsets insets) { safeArea_ = insets; }
    NullAudioDevice& NullAudio() { return audio_; }
    // Sends sound to a real device instead (a headless run with sound on, e.g. SDL's disk
    // driver); nullptr goes back to the null one. The device must outlive its use here.
    void UseAudio(AudioDevice* device) { device_ = device; }

    std::vector<std::string> openedUrls;
    std::vector<std::string> sharedTexts;
    std::string clipboard;

private:
    std::string prefPath_;
    Screenshotter screenshotter_;
    NullAudioDevice audio_;
    AudioDevice* device_ = nullptr;
    std::deque<PlatformEvent> queued_;
    Vec2 windowSize_{720, 1280};
    SafeInsets safeArea_;
};

}  // namespace engine
