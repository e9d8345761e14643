#pragma once
// Start-up figures of a run (--startup-stats): when the first frame was drawn, counted from the
// moment the process was started, how long each later scene took from the frame that asked for
// it to its own first drawn frame, the peak resident size, and the asset loads done twice.
#include <string>
#include <utility>
#include <vector>

class StartupStats {
public:
    // Reads the clocks at once: construct it first thing in main.
    StartupStats();

    // A named moment of the start before the first frame ("window open", "scene built").
    void Mark(const std::string& name);

    // Bracket every Engine::RunFrame with the active scene's name before and after it. A scene
    // that changed during a frame is built at that frame's end and drawn by the next one.
    void BeforeFrame(const std::string& scene);
    void AfterFrame(const std::string& scene);

    // A few lines, each starting "startup:" or "loads:".
    std::string Report() const;

private:
    struct Clocks {
        double wallMs = 0;        // since the process was started
        double mainThreadMs = 0;  // CPU of the main thread
        double processMs = 0;     // CPU of every thread (the sound rendering too)
        double peakResidentMb = 0;
    };
    Clocks Now() const;

    struct SceneReady {
        std::string scene;
        Clocks asked;  // the start of the frame that asked for the scene
        Clocks drawn;  // the end of the scene's first frame
    };

    std::vector<std::pair<std::string, Clocks>> marks_;
    double processStartMs_ = 0;  // CLOCK_BOOTTIME of the process start (10 ms steps)
    Clocks mainEntered_;
    Clocks frameStart_;
    bool firstFrameDone_ = false;
    SceneReady first_;
    std::vector<SceneReady> switches_;
    std::string currentScene_;
    bool switchPending_ = false;
};
