// orchardia-lab soak [--frames N] [--seed S] [--data DIR] [--skip LIST] [--out FILE] [--shrink-seconds T]
// Plays the whole game headless with a monkey and checks the invariants after every frame.
// Exit status: 0 every rule held, 1 a rule broke (seed, frame and a scenario file are
// printed; the scenario is also written to --out), 2 bad arguments.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/lab/lab_command.h"
#include "game/soak/soak_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: orchardia-lab soak [--frames N] [--seed S] [--data DIR] [--skip LIST] [--out FILE] [--shrink-seconds T] "
    "[--log] [--trace]\n";

std::string DefaultAssets() {
    std::error_code error;
    fs::path exe = fs::canonical("/proc/self/exe", error);
    return error ? std::string("assets") : (exe.parent_path() / "assets").string();
}

bool ReadCount(const std::string& flag, const std::string& text, long long min, long long& value) {
    try {
        size_t used = 0;
        value = std::stoll(text, &used);
        if (used == text.size() && value >= min) return true;
    } catch (const std::exception&) {
    }
    std::fprintf(stderr, "orchardia-lab soak: %s: '%s' is not a whole number of at least %lld\n", flag.c_str(), text.c_str(), min);
    return false;
}

int RunSoakCommand(const std::vector<std::string>& args) {
    game::soak::SoakOptions options;
    std::string data, skipText, outFile;
    long long shrinkSeconds = 120;
    bool trace = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long long v = 0;
        if (a == "--log") {
            options.echoLog = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (!hasValue || a.rfind("--", 0) != 0) {
            std::fprintf(stderr, "orchardia-lab soak: unknown or incomplete argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        } else if (a == "--frames") {
            if (!ReadCount(a, args[++i], 1, v)) return 2;
            options.frames = v;
        } else if (a == "--seed") {
            if (!ReadCount(a, args[++i], 0, v)) return 2;
            options.seed = static_cast<uint64_t>(v);
        } else if (a == "--shrink-seconds") {
            if (!ReadCount(a, args[++i], 0, v)) return 2;
            shrinkSeconds = v;
        } else if (a == "--data") {
            data = args[++i];
        } else if (a == "--skip") {
            skipText = args[++i];
        } else if (a == "--out") {
            outFile = args[++i];
        } else {
            std::fprintf(stderr, "orchardia-lab soak: unknown argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (data.empty()) data = DefaultAssets();
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "orchardia-lab soak: --data: %s is not a folder with the game's assets\n", data.c_str());
        return 2;
    }
    options.assetsRoot = data;
    std::vector<std::pair<int64_t, int64_t>> skipRanges;
    if (!skipText.empty()) {
        if (!game::soak::ParseSkipList(skipText, skipRanges)) {
            std::fprintf(stderr, "orchardia-lab soak: --skip: '%s' is not a list like 3-7,12\n", skipText.c_str());
            return 2;
        }
        options.skip = [skipRanges](int64_t index) {
            for (auto [a, b] : skipRanges) {
                if (index >= a && index <= b) return true;
            }
            return false;
        };
    }

    const auto start = std::chrono::steady_clock::now();
    // In a child, so this process stays as it started and every replay begins from the same state.
    game::soak::SoakReport report = game::soak::RunSoakInChild(options);
    if (trace) {
        for (const auto& action : report.actions) std::cout << fmt::format("{:>8} #{}: {}\n", action.frame, action.index, action.what);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << fmt::format("soak seed {}: {} frames in {:.1f} s ({:.0f} frames/s), {} actions", options.seed, report.framesRun,
                             seconds, static_cast<double>(report.framesRun) / std::max(seconds, 1e-9), report.actions.size());
    std::cout << " (";
    for (size_t k = 0; k < report.countByKind.size(); ++k) {
        std::cout << (k ? ", " : "") << game::soak::ActionName(static_cast<game::soak::ActionKind>(k)) << " "
                  << report.countByKind[k];
    }
    std::cout << fmt::format("); levels started {}, won {}, lost {}, scene loads {}, relaunches {}, longest lock {:.2f} s, digest {:016x}\n",
                             report.levelsStarted, report.wins, report.losses, report.sceneLoads, report.relaunches,
                             report.longestLock, report.digest);
    if (!report.violated) {
        std::cout << "every rule held\n";
        return 0;
    }
    std::cout << fmt::format("RULE BROKEN at frame {} (seed {}): {}\n", report.violationFrame, options.seed, report.violation);
    game::soak::SoakReport shown = report;
    std::string skipList = skipText;
    if (shrinkSeconds > 0 && skipText.empty()) {
        game::soak::ShrinkResult shrunk = game::soak::Shrink(options, report, static_cast<double>(shrinkSeconds));
        skipList = game::soak::SkipList(shrunk.kept, static_cast<int64_t>(report.actions.size()));
        shown = shrunk.report;
        std::cout << fmt::format("shrunk to {} of {} actions in {} replays; it now breaks at frame {}: {}\n", shrunk.kept.size(),
                                 report.actions.size(), shrunk.replays, shown.violationFrame, shown.violation);
    }
    const std::string scenario = game::soak::ScenarioFile(options, shown, skipList);
    std::cout << "---- scenario ----\n" << scenario << "---- end ----\n";
    if (!outFile.empty()) {
        std::ofstream out(outFile, std::ios::binary);
        out << scenario;
        if (!out) std::fprintf(stderr, "orchardia-lab soak: --out: cannot write %s\n", outFile.c_str());
        else std::cout << "scenario written to " << outFile << "\n";
    }
    return 1;
}

const lab::CommandRegistrar kRegister("soak", "[--frames N] [--seed S] [--data DIR] [--skip LIST] [--out FILE]   monkey soak with invariant checks",
                                      RunSoakCommand);

}  // namespace
