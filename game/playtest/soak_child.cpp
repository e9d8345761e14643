// RunSoakInChild: the soak in a forked child; the report comes back over a pipe as
// length-prefixed fields.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/playtest/soak_runner.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only when the compiler announces AddressSanitizer by this macro; otherwise the child skips
// the leak check and ends with status 0.
#define ORCHARDIA_LEAK_CHECK 1
#endif

namespace game::soak {

namespace {

// Must differ from 0, because the parent still decodes the report when it sees this status.
constexpr int kLeakStatus = 3;

// A number ends with a newline, while a text is its length and then its raw bytes, so it may hold
// newlines itself: "a\nb" is written as 3, a newline and those three bytes.
class Writer {
public:
    void Num(int64_t v) { out += std::to_string(v) + "\n"; }
    // std::to_string keeps six decimals, so 0.1234567 arrives as 0.123457.
    void Real(double v) { out += std::to_string(v) + "\n"; }
    void Text(const std::string& s) {
        Num(static_cast<int64_t>(s.size()));
        out += s;
    }
    std::string out;
};

// Keeps a reference, so the string must outlive the reader. ok never returns to true after a
// failure, which lets Decode read on and test it once at the end.
class Reader {
public:
    explicit Reader(const std::string& s) : in_(s) {}
    int64_t Num() {
        size_t end = in_.find('\n', at_);
        if (end == std::string::npos) {
            ok = false;
            return 0;
        }
        int64_t v = std::strtoll(in_.c_str() + at_, nullptr, 10);
        at_ = end + 1;
        return v;
    }
    double Real() {
        size_t end = in_.find('\n', at_);
        if (end == std::string::npos) {
            ok = false;
            return 0;
        }
        double v = std::strtod(in_.c_str() + at_, nullptr);
        at_ = end + 1;
        return v;
    }
    std::string Text() {
        size_t n = static_cast<size_t>(Num());
        if (!ok || at_ + n > in_.size()) {
            ok = false;
            return "";
        }
        std::string s = in_.substr(at_, n);
        at_ += n;
        return s;
    }
    bool ok = true;

private:
    const std::string& in_;
    size_t at_ = 0;
};

// The stream carries no field names, so a field added or moved here needs the same change in
// Decode.
std::string Encode(const SoakReport& r) {
    Writer w;
    w.Num(r.framesRun);
    w.Num(r.violated);
    w.Num(r.violationFrame);
    w.Text(r.violation);
    w.Num(r.levelsStarted), w.Num(r.wins), w.Num(r.losses), w.Num(r.sceneLoads), w.Num(r.relaunches);
    w.Real(r.longestLock);
    // Sent as text and read back with strtoull, because Num's signed type stops at 2^63 - 1.
    w.Text(std::to_string(r.digest));
    w.Num(static_cast<int64_t>(r.countByKind.size()));
    for (int64_t c : r.countByKind) w.Num(c);
    w.Num(static_cast<int64_t>(r.actions.size()));
    for (const Action& a : r.actions) {
        w.Num(a.index), w.Num(a.frame), w.Num(static_cast<int>(a.kind)), w.Text(a.what), w.Num(a.skipped);
        w.Num(a.col), w.Num(a.row), w.Text(a.direction);
    }
    const BoardRecord& b = r.board;
    w.Num(b.level), w.Text(b.levelText), w.Num(b.snapshotFrame);
    w.Num(static_cast<int64_t>(b.pieceRows.size()));
    for (const std::string& row : b.pieceRows) w.Text(row);
    w.Num(static_cast<int64_t>(b.moves.size()));
    for (const auto& m : b.moves) w.Num(m.frame), w.Num(m.col), w.Num(m.row), w.Text(m.direction);
    return w.out;
}

bool Decode(const std::string& text, SoakReport& r) {
    Reader in(text);
    r.framesRun = in.Num();
    r.violated = in.Num() != 0;
    r.violationFrame = in.Num();
    r.violation = in.Text();
    r.levelsStarted = static_cast<int>(in.Num()), r.wins = static_cast<int>(in.Num());
    r.losses = static_cast<int>(in.Num()), r.sceneLoads = static_cast<int>(in.Num());
    r.relaunches = static_cast<int>(in.Num());
    r.longestLock = in.Real();
    r.digest = std::strtoull(in.Text().c_str(), nullptr, 10);
    r.countByKind.resize(static_cast<size_t>(in.Num()));
    for (int64_t& c : r.countByKind) c = in.Num();
    // After a failed read the count is taken as 0, so a broken stream does not size the list from
    // misplaced digits.
    r.actions.resize(static_cast<size_t>(in.ok ? in.Num() : 0));
    for (Action& a : r.actions) {
        // The comma operator runs left to right, which keeps the reads in stream order.
        a.index = in.Num(), a.frame = in.Num(), a.kind = static_cast<ActionKind>(in.Num()), a.what = in.Text();
        a.skipped = in.Num() != 0, a.col = static_cast<int>(in.Num()), a.row = static_cast<int>(in.Num());
        a.direction = in.Text();
    }
    BoardRecord& b = r.board;
    b.level = static_cast<int>(in.Num()), b.levelText = in.Text(), b.snapshotFrame = in.Num();
    b.pieceRows.resize(static_cast<size_t>(in.ok ? in.Num() : 0));
    for (std::string& row : b.pieceRows) row = in.Text();
    b.moves.resize(static_cast<size_t>(in.ok ? in.Num() : 0));
    for (auto& m : b.moves) {
        m.frame = in.Num(), m.col = static_cast<int>(in.Num()), m.row = static_cast<int>(in.Num()),
        m.direction = in.Text();
    }
    return in.ok;
}

}  // namespace

SoakReport RunSoakInChild(const SoakOptions& options) {
    int fds[2];
    // When no pipe or child can be made, the soak runs in this process instead, and a crash then
    // takes the caller down too.
    if (pipe(fds) != 0) return RunSoak(options);
    // The child inherits unflushed output and would print it a second time when it flushes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return RunSoak(options);
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string bytes = Encode(RunSoak(options));
        // A write may take only part of the bytes: if 65536 of 100000 go through, the next starts
        // at 65536. On failure the stream stays short and the parent's Decode refuses it.
        for (size_t at = 0; at < bytes.size();) {
            ssize_t n = write(fds[1], bytes.data() + at, bytes.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        close(fds[1]);
        // The child leaves by _exit (the parent's exit work is not its own), so the leak
        // check LeakSanitizer runs at exit runs here.
#ifdef ORCHARDIA_LEAK_CHECK
        if (__lsan_do_recoverable_leak_check() != 0) _exit(kLeakStatus);
#endif
        _exit(0);
    }
    // The read below ends only when no write end is open, so the parent must drop its own copy
    // first.
    close(fds[1]);
    std::string bytes;
    char buffer[65536];
    // The pipe is drained before waitpid, since a child with a large report blocks in write until
    // someone reads.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    SoakReport report;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kLeakStatus && Decode(bytes, report)) {
        // A violation found by the soak itself is kept. A leak is known only after the run, so it
        // is dated to the last frame.
        if (!report.violated) {
            report.violated = true;
            report.violationFrame = report.framesRun;
            report.violation = "LeakSanitizer found memory that was never freed (its report is above)";
        }
        return report;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(bytes, report)) {
        // Decode may have filled some fields before failing, so the report starts afresh. A child
        // killed by signal 11 gives "the replay died of signal 11".
        report = SoakReport{};
        report.violated = true;
        report.violation = WIFSIGNALED(status) ? "the replay died of signal " + std::to_string(WTERMSIG(status))
                                               : "the replay ended without a report";
    }
    return report;
}

}  // namespace game::soak
