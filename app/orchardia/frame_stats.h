#pragma once
// Per-frame timings of a run (--frame-stats): CPU time of the main thread and wall time spent in
// each Engine::RunFrame, written at exit as one line a frame plus a summary of both.
#include <string>
#include <vector>

class FrameStats {
public:
    // Brackets one RunFrame. The clocks are read here, not through the engine's clock: they
    // measure the engine, they never feed the game.
    void BeginFrame();
    void EndFrame();

    // "frames N cpu median X ms p99 Y ms wall median X ms p99 Y ms".
    std::string Summary() const;
    // One line a frame, "FRAME CPU_MS WALL_MS", after a header line; false when FILE cannot be
    // written.
    bool Write(const std::string& file) const;

    // The nearest-rank percentile (0 < p <= 100) of `values`; 0 when there are none.
    static double Percentile(std::vector<double> values, double p);

private:
    double cpuStart_ = 0;
    double wallStart_ = 0;
    std::vector<double> cpuMs_;
    std::vector<double> wallMs_;
};
