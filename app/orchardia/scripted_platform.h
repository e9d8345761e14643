#pragma once
// A platform that adds a script's timed input to what the real platform reports, so a replay
// runs the same with a window or headless.
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "game/core/input_script.h"

class ScriptedPlatform final : public engine::Platform {
public:
    ScriptedPlatform(engine::Platform& inner, std::vector<game::ScriptEvent> events);

    // Screenshots whose time has come, in order; each is returned once.
    std::vector<std::string> TakeDueScreenshots();
    bool Finished() const { return next_ >= events_.size() && releases_.empty(); }
    // Taps aimed at an object that was not there when they came due ("LINE: reason").
    const std::vector<std::string>& Problems() const { return problems_; }

    bool Headless() const override { return inner_.Headless(); }
    double FrameSeconds() override;
    void PollEvents(std::vector<engine::PlatformEvent>& out) override;
    void Present(const engine::DrawList& list) override { inner_.Present(list); }
    bool SaveScreenshot(const engine::DrawList& list, const std::string& pngPath) override {
        return inner_.SaveScreenshot(list, pngPath);
    }
    engine::AudioDevice& Audio() override { return inner_.Audio(); }
    engine::Vec2 WindowSize() const override { return inner_.WindowSize(); }
    engine::SafeInsets SafeArea() const override { return inner_.SafeArea(); }
    void OpenUrl(const std::string& url) override { inner_.OpenUrl(url); }
    void ShareText(const std::string& subject, const std::string& body) override { inner_.ShareText(subject, body); }
    void SetClipboard(const std::string& text) override { inner_.SetClipboard(text); }
    std::string PrefPath() override { return inner_.PrefPath(); }

private:
    bool Due(const game::ScriptEvent& event) const { return event.at <= elapsed_ + 1e-9; }

    engine::Platform& inner_;
    std::vector<game::ScriptEvent> events_;
    size_t next_ = 0;
    size_t nextScreenshot_ = 0;
    double elapsed_ = 0;
    // Releases of taps and keys, delivered one frame after their press.
    std::vector<engine::PlatformEvent> releases_;
    std::vector<std::string> problems_;
};
