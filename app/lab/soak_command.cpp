// orchardia-lab soak [--frames N] [--seed S] [--data DIR] [--skip LIST] [--out FILE] [--shrink-seconds T]
// Plays the whole game headless with a monkey and checks the invariants after every frame.
// Exit status: 0 every rule held, 1 a rule broke (seed, frame and a scenario file are
// printed; the scenario is also written to --out), 2 bad arguments.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/lab/lab_command.h"
#include "game/playtest/soak_runner.h"

namespace {

namespace fs = std::filesystem;

// frames and seed are signed here so that the range checks see a negative number as negative;
// RunSoakCommand copies them into options. The --log flag writes straight into options.echoLog.
struct SoakArgs {
    game::soak::SoakOptions options;
    long long frames = 0;
    long long seed = 0;
    std::string data, skipText, outFile;
    long long shrinkSeconds = 120;
    bool trace = false;
};

// Runs the soak, prints its figures, and on a broken rule shrinks the run and prints a scenario
// for it. The arguments are taken by reference, and an empty data folder is filled in place.
int RunSoakCommand(SoakArgs& args) {
    game::soak::SoakOptions& options = args.options;
    options.frames = args.frames;
    // The option check admits only 0 and above, so the cast keeps the value.
    options.seed = static_cast<uint64_t>(args.seed);
    std::string& data = args.data;
    const std::string& skipText = args.skipText;
    const std::string& outFile = args.outFile;
    const long long shrinkSeconds = args.shrinkSeconds;
    const bool trace = args.trace;
    if (data.empty()) data = lab::DefaultAssets();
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
        // Both ends of a range are inclusive: with the pair (3, 7), actions 3 and 7 are skipped
        // and 8 is played. The ranges are captured by copy, so the predicate stays valid wherever
        // options is copied. Without --skip it is left as SoakOptions sets it.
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
        for (const auto& action : report.actions)
            std::cout << fmt::format("{:>8} #{}: {}\n", action.frame, action.index, action.what);
    }
    // Read after the trace has been printed, so with --trace the seconds and the frame rate
    // include the time spent printing.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The floor of 1e-9 keeps the rate from dividing by zero when no time was measured.
    std::cout << fmt::format("soak seed {}: {} frames in {:.1f} s ({:.0f} frames/s), {} actions", options.seed,
                             report.framesRun, seconds, static_cast<double>(report.framesRun) / std::max(seconds, 1e-9),
                             report.actions.size());
    std::cout << " (";
    // The position in countByKind is the numeric value of the ActionKind, hence the cast to get
    // its name. The comma goes before each entry but the first.
    for (size_t k = 0; k < report.countByKind.size(); ++k) {
        std::cout << (k ? ", " : "") << game::soak::ActionName(static_cast<game::soak::ActionKind>(k)) << " "
                  << report.countByKind[k];
    }
    std::cout << fmt::format(
        "); levels started {}, won {}, lost {}, scene loads {}, relaunches {}, longest lock {:.2f} s, digest {:016x}\n",
        report.levelsStarted, report.wins, report.losses, report.sceneLoads, report.relaunches, report.longestLock,
        report.digest);
    if (!report.violated) {
        std::cout << "every rule held\n";
        return 0;
    }
    std::cout << fmt::format("RULE BROKEN at frame {} (seed {}): {}\n", report.violationFrame, options.seed,
                             report.violation);
    // shown and skipList must describe the same run, because ScenarioFile combines them. They
    // start as the full run with the user's own list, and shrinking replaces both together.
    game::soak::SoakReport shown = report;
    std::string skipList = skipText;
    // A run given --skip is taken as an already shrunk one and is not shrunk again;
    // --shrink-seconds 0 also turns shrinking off. In both cases the scenario describes the run
    // just played.
    if (shrinkSeconds > 0 && skipText.empty()) {
        game::soak::ShrinkResult shrunk = game::soak::Shrink(options, report, static_cast<double>(shrinkSeconds));
        // The shrinker reports the actions it kept, while --skip names those to leave out, so the
        // total number of actions is needed as well.
        skipList = game::soak::SkipList(shrunk.kept, static_cast<int64_t>(report.actions.size()));
        shown = shrunk.report;
        std::cout << fmt::format("shrunk to {} of {} actions in {} replays; it now breaks at frame {}: {}\n",
                                 shrunk.kept.size(), report.actions.size(), shrunk.replays, shown.violationFrame,
                                 shown.violation);
    }
    const std::string scenario = game::soak::ScenarioFile(options, shown, skipList);
    std::cout << "---- scenario ----\n" << scenario << "---- end ----\n";
    // The scenario is already on stdout by now, so a file that cannot be opened only adds a
    // message: the status stays 1 for the broken rule. A failed open leaves the stream in a failed
    // state, which the test after the write picks up.
    if (!outFile.empty()) {
        std::ofstream out(outFile, std::ios::binary);
        out << scenario;
        if (!out) std::fprintf(stderr, "orchardia-lab soak: --out: cannot write %s\n", outFile.c_str());
        else std::cout << "scenario written to " << outFile << "\n";
    }
    return 1;
}

std::function<int()> DefineSoak(CLI::App& command) {
    auto args = std::make_shared<SoakArgs>();
    // The defaults come from SoakOptions. They must be copied before parsing, since RunSoakCommand
    // writes these fields back unconditionally: without this, a run with no flags would ask for 0
    // frames and seed 0.
    args->frames = args->options.frames;
    args->seed = static_cast<long long>(args->options.seed);
    command.footer(
        "Exit status: 0 every rule held, 1 a rule broke (seed, frame and a scenario file are printed), 2 bad "
        "arguments.");
    command.add_option("--frames", args->frames, "frames to play (default 20000)")
        ->check(lab::WholeNumber(1, std::numeric_limits<long long>::max()));
    command.add_option("--seed", args->seed, "the monkey's and the game's seed (default 1)")
        ->check(lab::WholeNumber(0, std::numeric_limits<long long>::max()));
    command.add_option("--data", args->data, "assets folder (default: assets next to the executable)");
    // Uses the same parser as RunSoakCommand, so a bad list is refused while the flags are read.
    // The ranges found here are dropped and parsed again for the run. For the validator, an empty
    // string means accepted and any other text is the error message.
    command.add_option("--skip", args->skipText, "actions to leave out, a list like 3-7,12 (to replay a shrunk run)")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::vector<std::pair<int64_t, int64_t>> ranges;
                return game::soak::ParseSkipList(text, ranges) ? std::string()
                                                               : "'" + text + "' is not a list like 3-7,12";
            },
            "LIST"));
    command.add_option("--out", args->outFile, "also write the scenario of a broken rule to FILE");
    command.add_option("--shrink-seconds", args->shrinkSeconds, "time to spend shrinking a failing run (default 120)")
        ->check(lab::WholeNumber(0, std::numeric_limits<long long>::max()));
    command.add_flag("--log", args->options.echoLog, "echo the game's log");
    command.add_flag("--trace", args->trace, "print every action of the monkey");
    // Shared ownership keeps the fields bound above alive until the command has been parsed and
    // run.
    return [args] { return RunSoakCommand(*args); };
}

const lab::CommandRegistrar kRegister("soak", "monkey soak of the whole game with invariant checks", &DefineSoak);

}  // namespace
