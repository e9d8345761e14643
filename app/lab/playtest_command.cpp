// orchardia-lab playtest: a bot plays levels headless, many times, and prints win rate, stars
// and score spread per level: on the rules core alone, or in the real game scene, which runs on
// the same rules and gives the same report. The scene's engine is one per process, so --jobs
// forks worker processes that send their runs back over pipes.
#include <fmt/format.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ctime>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "game/playtest/core_playtest.h"
#include "game/playtest/playtest_report.h"

namespace {

namespace fs = std::filesystem;

// Turns levels and a run count into a numbered list of jobs, plays each with a bot and sums the
// results up per level. RunPlaytestCommand checks its arguments, then hands a JobList to PlayAll,
// which plays in this process or forks workers. A job's index is the key they share: it decides
// which worker plays the job, travels back with the result, and identifies the lost run when a
// worker dies. Seeds come from the base seed, level and run alone, so they stay the same however
// the work is split.
constexpr const char* kUsage =
    "[--levels A-B|A,B,..] [FILE...] [--runs N] [--seed S] [--bot random|greedy|lookahead] [--engine core|scene] "
    "[--depth 1|2] [--jobs J] [--csv FILE] [--data DIR] [--step]";

// True only if the whole text is one number that fits: strtoll must stop at the closing null,
// which refuses 12x, and errno must stay 0, which refuses overflow. errno is cleared first because
// strtoll does not reset it. A minus sign is accepted, so callers test the range themselves.
bool ParseInt(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// "12", "1-20", "1,4,9-12".
bool ParseLevels(const std::string& text, std::vector<int>& levels, std::string& error) {
    size_t start = 0;
    // The loop also runs with start equal to the size, so that a trailing comma is refused: in
    // "4," the comma is at 1, start becomes 2, and the empty part fails in ParseInt.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t dash = part.find('-');
        long long a = 0, b = 0;
        // A single number copies a into b through the comma operator, so 12 is treated as 12-12. A
        // leading dash, as in -5, leaves an empty first half and fails.
        bool ok = dash == std::string::npos ? ParseInt(part, a) && (b = a, true)
                                            : ParseInt(part.substr(0, dash), a) && ParseInt(part.substr(dash + 1), b);
        if (!ok || a < 1 || b < a || b > 100000) {
            error = fmt::format("'{}' is not a level number or range A-B", part);
            return false;
        }
        for (long long l = a; l <= b; ++l) levels.push_back(static_cast<int>(l));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// CPU time used by this process alone; time spent waiting is not counted, and a forked worker has
// a clock of its own.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Job {
    int level;
    int run;
};

// The playtest's runs in order, every run of the first level, then of the next: worked out from
// the index instead of listed, so ten thousand runs take no more to hold than a hundred.
struct JobList {
    std::vector<int> levels;
    int runs = 0;
    size_t size() const { return levels.size() * static_cast<size_t>(runs); }
    // With 10 runs a level, index 23 is run 3 of levels[2]. runs must be above 0 here; a loop up
    // to size() keeps to that, since size() is 0 when runs is.
    Job operator[](size_t i) const {
        return {levels[i / static_cast<size_t>(runs)], static_cast<int>(i % static_cast<size_t>(runs))};
    }
};

// Plays one job on the chosen engine, with a seed that can be worked out again from the job, and
// takes the difference of two CPU readings as its cost, so the workers' seconds can be added up.
game::TimedRun PlayJob(const Job& job, uint64_t baseSeed, const game::PlaytestOptions& options) {
    const double before = CpuSeconds();
    game::TimedRun t;
    const uint64_t seed = game::RunSeed(baseSeed, job.level, job.run);
    t.run = options.engine == game::PlaytestEngine::Core ? game::PlayLevelOnCore(job.level, seed, options)
                                                         : game::PlayLevelOnce(job.level, seed, options);
    t.seconds = CpuSeconds() - before;
    return t;
}

void ShowProgress(size_t done, size_t total) {
    const int width = 40;
    // 3 of 8 done fills 40 * 3 / 8 = 15 places. A total of 0 draws a full bar instead of dividing
    // by it.
    const int filled = total ? static_cast<int>(width * done / total) : width;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), '.').c_str(), done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

// Plays every job, in worker processes when jobs > 1, and adds each run to the tally as it
// comes back.
bool PlayAll(const JobList& jobs, int workers, uint64_t seed, const game::PlaytestOptions& options,
             game::PlaytestTally& tally) {
    // The bar redraws itself with carriage returns, so it is shown only when stderr is a terminal.
    const bool progress = isatty(STDERR_FILENO);
    if (workers <= 1) {
        for (size_t i = 0; i < jobs.size(); ++i) {
            tally.Add(PlayJob(jobs[i], seed, options), i);
            if (progress) ShowProgress(i + 1, jobs.size());
        }
        return true;
    }
    // fork copies unwritten stdio buffers, so text left in them could be printed a second time by
    // a child.
    std::fflush(stdout);
    std::fflush(stderr);
    struct Worker {
        pid_t pid;
        FILE* in;
    };
    std::vector<Worker> running;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("orchardia-lab playtest: pipe");
            return false;
        }
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("orchardia-lab playtest: fork");
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            // The child inherits the read ends of the workers started before it, which are the
            // parent's to read.
            for (const Worker& other : running) std::fclose(other.in);
            FILE* out = fdopen(fds[1], "w");
            // Worker w takes jobs w, w + workers and so on: of 10 jobs among 3 workers, worker 1
            // plays 1, 4 and 7. The search for a lost run steps the same way, so the two must
            // change together.
            for (size_t i = static_cast<size_t>(w); i < jobs.size(); i += static_cast<size_t>(workers)) {
                std::fprintf(out, "%zu %s\n", i, game::EncodeRun(PlayJob(jobs[i], seed, options)).c_str());
                // Flushed after each run, so a finished one reaches the parent even if the next
                // crashes.
                std::fflush(out);
            }
            std::fclose(out);
            // _exit skips the exit handlers and static destructors copied from the parent. It does
            // not flush stdio either, which is why out is closed first.
            _exit(0);
        }
        // The parent gives up its write end before the next fork. A pipe reports end of file only
        // when no process holds it open for writing, and the reading loop ends on that.
        close(fds[1]);
        running.push_back({pid, fdopen(fds[0], "r")});
    }
    // One reader per pipe in turn would stall the others' progress bar only, never the runs:
    // each worker writes one short line per run, well within a pipe's buffer.
    size_t done = 0;
    bool ok = true;
    std::vector<bool> got(jobs.size(), false);
    std::vector<bool> open(running.size(), true);
    size_t openCount = running.size();
    while (openCount > 0) {
        // select overwrites the set, so each pass builds it again from the pipes still open.
        fd_set set;
        FD_ZERO(&set);
        int maxFd = -1;
        for (size_t k = 0; k < running.size(); ++k) {
            if (!open[k]) continue;
            FD_SET(fileno(running[k].in), &set);
            maxFd = std::max(maxFd, fileno(running[k].in));
        }
        if (select(maxFd + 1, &set, nullptr, nullptr, nullptr) < 0) {
            if (errno == EINTR) continue;
            std::perror("orchardia-lab playtest: select");
            return false;
        }
        for (size_t k = 0; k < running.size(); ++k) {
            if (!open[k] || !FD_ISSET(fileno(running[k].in), &set)) continue;
            char line[512];
            // One line is taken per ready pipe. fgets may pull further lines into the stream's
            // buffer, where select cannot see them; they come out on later passes, at the latest
            // once the worker closes its end, which keeps the pipe readable.
            if (!std::fgets(line, sizeof line, running[k].in)) {
                // End of file does not tell whether the worker finished or died; waitpid settles
                // that below.
                open[k] = false;
                --openCount;
                continue;
            }
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            size_t space = text.find(' ');
            long long index = -1;
            std::string error;
            game::TimedRun run;
            // A line counts only if its index names a job that has not come back yet and its run
            // decodes. The range tests come before got is read, because index is whatever the line
            // said.
            if (space == std::string::npos || !ParseInt(text.substr(0, space), index) || index < 0 ||
                static_cast<size_t>(index) >= jobs.size() || got[static_cast<size_t>(index)] ||
                !game::DecodeRun(text.substr(space + 1), run, error)) {
                std::fprintf(stderr, "orchardia-lab playtest: %s\n",
                             error.empty() ? "a worker sent a broken line" : error.c_str());
                ok = false;
                continue;
            }
            got[static_cast<size_t>(index)] = true;
            tally.Add(run, static_cast<size_t>(index));
            ++done;
            if (progress) ShowProgress(done, jobs.size());
        }
    }
    for (const Worker& w : running) {
        std::fclose(w.in);
        int status = 0;
        waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // The run it was playing is its first job that never came back.
            const size_t k = static_cast<size_t>(&w - running.data());
            // If worker 2 of 4 returned jobs 2 and 6, the search stops at 10. At 10 runs a level
            // that is run 0 of levels[1], and the hint says --runs 1, since runs count from 0.
            size_t lost = k;
            while (lost < jobs.size() && got[lost]) lost += static_cast<size_t>(workers);
            if (lost < jobs.size()) {
                const Job j = jobs[lost];
                std::fprintf(
                    stderr,
                    "orchardia-lab playtest: a worker died (%s %d) playing level %d run %d (engine seed %llu); "
                    "replay it with --levels %d --runs %d --seed %llu --jobs 1\n",
                    WIFSIGNALED(status) ? "signal" : "status",
                    WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), j.level, j.run,
                    static_cast<unsigned long long>(game::RunSeed(seed, j.level, j.run)), j.level, j.run + 1,
                    static_cast<unsigned long long>(seed));
            } else {
                // Here each of the worker's jobs had come back, so there is no run to replay.
                std::fprintf(stderr, "orchardia-lab playtest: worker %d ended abnormally (status %d)\n", int(w.pid),
                             status);
            }
            ok = false;
        }
    }
    // Only the runs that came back are summed up.
    if (done < jobs.size()) {
        std::fprintf(stderr, "orchardia-lab playtest: %zu runs never came back from the workers\n", jobs.size() - done);
        ok = false;
    }
    return ok;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "orchardia-lab playtest: %s\nusage: orchardia-lab playtest %s\n", problem.c_str(), kUsage);
    return 2;
}

// The flags as CLI11 fills them in. An empty bot means none was named, which keeps the default in
// PlaytestOptions.
struct PlaytestArgs {
    std::vector<std::string> levels;  // each --levels given adds its levels
    std::vector<std::string> files;
    long long runs = 10;
    long long seed = 1;
    long long jobs = 1;
    std::string bot;
    std::string engine = "core";
    long long depth = 1;
    std::string csv;
    std::string data;
    bool step = false;
};

// Returns 2 for refused arguments or a CSV file that cannot be opened, 1 when runs were lost or
// did not load, and 0 otherwise. Levels from --levels are played before those of the FILE
// arguments.
int RunPlaytestCommand(const PlaytestArgs& args) {
    std::vector<int> levels;
    game::PlaytestOptions options;
    std::string error;
    for (const std::string& list : args.levels) {
        if (!ParseLevels(list, levels, error)) return Usage("--levels: " + error);
    }
    // The result is not tested because the validator in DefinePlaytest has already refused names
    // ParseBotKind does not know.
    if (!args.bot.empty()) game::ParseBotKind(args.bot, options.bot);
    if (args.engine == "core") options.engine = game::PlaytestEngine::Core;
    else if (args.engine == "scene") options.engine = game::PlaytestEngine::Scene;
    else return Usage("--engine: '" + args.engine + "' is not core or scene");
    options.lookaheadDepth = static_cast<int>(args.depth);
    if (args.depth != 1 && options.bot != game::BotKind::Lookahead) return Usage("--depth is for --bot lookahead");
    options.fastForward = !args.step;
    const long long runs = args.runs, seed = args.seed, jobs = args.jobs;
    const std::string& csv = args.csv;
    std::string data = args.data;
    for (const std::string& a : args.files) {
        // A level file: assets/levels/N names level N.
        long long n = 0;
        // Only the last part of the path counts: some/dir/12 adds level 12, which is then looked
        // for in the data folder.
        if (!ParseInt(fs::path(a).filename().string(), n) || n < 1)
            return Usage("'" + a + "' is not a level file (levels/N)");
        if (!fs::exists(a)) return Usage("'" + a + "' does not exist");
        levels.push_back(static_cast<int>(n));
    }
    if (levels.empty()) return Usage("no levels given");
    if (data.empty()) data = lab::DefaultAssets();
    if (!fs::is_directory(data)) return Usage("--data: " + data + " is not a folder with the game's assets");
    options.assetsRoot = data;
    // Missing levels are refused before the first run, not after the others have been played.
    for (int level : levels) {
        if (!fs::exists(fs::path(data) / "levels" / std::to_string(level))) {
            return Usage(fmt::format("level {} has no file {}", level,
                                     (fs::path(data) / "levels" / std::to_string(level)).string()));
        }
    }
    const JobList all{levels, static_cast<int>(runs)};
    // No sound is rendered: headless runs play silent clips of the same names.
    const auto wallStart = std::chrono::steady_clock::now();
    game::PlaytestTally tally;
    // No more workers than runs: --jobs 8 with 3 runs in all starts 3. With one, PlayAll forks
    // nothing.
    const int workers = static_cast<int>(std::min<long long>(jobs, static_cast<long long>(all.size())));
    const bool ok = PlayAll(all, workers, static_cast<uint64_t>(seed), options, tally);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::vector<game::LevelSummary> summary = tally.Summaries();
    long long moves = 0;
    double cpu = 0;
    bool failed = !ok;
    for (const auto& s : summary) {
        std::cout << game::FormatSummary(s) << "\n";
        moves += s.moves;
        cpu += s.seconds;
        failed = failed || s.loaded < s.runs;
    }
    // moves / cpu is the rate of one core, moves / wall that of all workers together: 12000 moves
    // in 4 s of CPU and 1 s of wall time give 3000 and 12000. A time of 0 shows a rate of 0.
    std::cout << fmt::format(
        "total: {} runs of {} levels, bot {}, seed {}, jobs {}: {:.2f}s wall, {:.2f}s cpu, {} moves, "
        "{:.0f} moves/s per core, {:.0f} moves/s overall\n",
        all.size(), summary.size(), game::BotKindName(options.bot), seed, workers, wall, cpu, moves,
        cpu > 0 ? moves / cpu : 0, wall > 0 ? moves / wall : 0);
    if (!csv.empty()) {
        std::ofstream out(csv);
        if (!out) {
            // The report is already on stdout by now, so status 2 here does not mean that nothing
            // was played.
            std::fprintf(stderr, "orchardia-lab playtest: --csv: %s cannot be written\n", csv.c_str());
            return 2;
        }
        game::WriteCsv(summary, out);
    }
    return failed ? 1 : 0;
}

// CLI11 writes to the fields of args during the parse, after this function has returned, so the
// options need it to outlive the call; the returned function shares ownership and keeps it until
// the run.
std::function<int()> DefinePlaytest(CLI::App& command) {
    auto args = std::make_shared<PlaytestArgs>();
    command.add_option("--levels", args->levels, "levels to play: 12, 1-20 or 1,4,9-12")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parsed here only for the error text, into a list that is dropped;
                // RunPlaytestCommand parses the text again and keeps the levels.
                std::vector<int> levels;
                std::string error;
                return ParseLevels(text, levels, error) ? std::string() : error;
            },
            "A-B|A,B,.."));
    command.add_option("FILE", args->files, "level files (assets/levels/N plays level N)");
    command.add_option("--runs", args->runs, "runs per level (default 10)")->check(lab::WholeNumber(1, 1000000));
    command.add_option("--seed", args->seed, "base seed of the runs (default 1)")
        ->check(lab::WholeNumber(0, std::numeric_limits<long long>::max()));
    command.add_option("--bot", args->bot, "random, greedy or lookahead (default greedy)")
        ->check(CLI::Validator(
            [](std::string& text) {
                game::BotKind kind{};
                return game::ParseBotKind(text, kind) ? std::string()
                                                      : "'" + text + "' is not a bot: random, greedy or lookahead";
            },
            "BOT"));
    command
        .add_option("--engine", args->engine,
                    "core (the rules core alone, default) or scene (the game's scene: the same report, slower)")
        ->check(CLI::IsMember({"scene", "core"}));
    command.add_option("--depth", args->depth, "swaps the lookahead bot looks ahead: 1 (default) or 2")
        ->check(lab::WholeNumber(1, 2));
    command.add_option("--jobs", args->jobs, "worker processes (default 1)")->check(lab::WholeNumber(1, 1024));
    command.add_option("--csv", args->csv, "also write one line per level to FILE");
    command.add_option("--data", args->data, "assets folder (default: assets next to the executable)");
    command.add_flag("--step", args->step, "play every frame instead of fast-forwarding the waits");
    return [args] { return RunPlaytestCommand(*args); };
}

const lab::CommandRegistrar kRegister("playtest", "a bot plays levels headless: win rate, stars and score spread",
                                      &DefinePlaytest);

}  // namespace
