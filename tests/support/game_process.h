#pragma once
// The real orchardia executable in a child process, for tests that kill it or start it again:
// its log (stdout and stderr, unbuffered) goes to a file the test reads while it runs.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The shipped assets under `dir`, linked, with the given levels' texts in place of theirs.
void MakeGameData(const std::filesystem::path& dir, const std::map<int, std::string>& levels);

std::string ReadWholeFile(const std::filesystem::path& path);

class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();  // a child still running is killed

    // Starts ORCHARDIA_EXE with `args`; false when it could not be started.
    bool Launch(const std::vector<std::string>& args, const std::filesystem::path& log);
    // Waits until the log holds `line` or the process ends; true when the line came.
    bool WaitForLog(const std::string& line, std::chrono::milliseconds limit);
    // SIGKILL: no clean shutdown, no last save. False when it had already ended.
    bool Kill();
    // Waits for the end; the exit status, or -1 when it did not exit by itself.
    int Wait();
    std::string Log() const { return ReadWholeFile(log_); }

private:
    pid_t pid_ = -1;
    std::filesystem::path log_;
};
