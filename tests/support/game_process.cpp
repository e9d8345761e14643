/*
 * Drives a child process through signals, its exit status and its log file, and lays out a data
 * folder of links and written levels. pid_ is above zero while a child is still to be collected.
 * WaitForLog, Kill and Wait set it to -1 once they collect it, so a later signal cannot reach
 * another process that was given the same number.
 */
#include "tests/support/game_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

void MakeGameData(const fs::path& dir, const std::map<int, std::string>& levels) {
    const fs::path shipped = ORCHARDIA_ASSETS_DIR;
    fs::create_directories(dir / "levels");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), dir / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "levels")) {
        const std::string name = e.path().filename().string();
        bool replaced = false;
        for (const auto& [number, text] : levels) replaced = replaced || name == std::to_string(number);
        // A replaced level gets no link: with level 3 given, "3" is skipped, so the write below
        // makes a new file instead of going through a link into the shipped one.
        if (!replaced) fs::create_symlink(e.path(), dir / "levels" / name);
    }
    for (const auto& [number, text] : levels) std::ofstream(dir / "levels" / std::to_string(number)) << text;
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::Launch(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> argv = {ORCHARDIA_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    log_ = log;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        FILE* out = std::freopen(log_.c_str(), "w", stdout);
        // Both streams share one open file and its offset, so neither overwrites the other.
        if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        std::vector<char*> pointers;
        for (std::string& a : argv) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        // Skips the exit handlers and unflushed buffers copied from the parent. Launch still
        // returns true there; the failed exec shows as 127 from Wait.
        _exit(127);
    }
    return true;
}

bool GameProcess::WaitForLog(const std::string& line, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Log().find(line) != std::string::npos) return true;
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            // The child may have written the line between the read above and its end, so the log
            // is read once more.
            return Log().find(line) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

bool GameProcess::Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child that ended by itself but was not yet collected keeps its own status, which makes
    // this false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int GameProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
