// orchardia-lab lint FILE...: checks level files the way the game reads them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "game/core/level_lint.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        why = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened for reading";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

int RunLint(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: orchardia-lab lint FILE...\n");
        return 2;
    }
    int errors = 0;
    int warnings = 0;
    int filesWithErrors = 0;
    for (const std::string& path : args) {
        game::LevelReadResult result;
        std::string text;
        std::string why;
        if (ReadWholeFile(path, text, why)) {
            result = game::LintLevelText(text, path);
        } else {
            result.fileName = path;
            result.AddError(0, "cannot read the level file: " + why);
        }
        for (const game::LevelProblem& problem : result.problems) {
            std::printf("%s\n", result.Format(problem).c_str());
            if (problem.severity == game::LevelProblemSeverity::Error) {
                ++errors;
            } else {
                ++warnings;
            }
        }
        if (result.HasErrors()) ++filesWithErrors;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "lint: %zu file(s), %d with errors; %d error(s), %d warning(s)\n", args.size(),
                 filesWithErrors, errors, warnings);
    return filesWithErrors > 0 ? 1 : 0;
}

lab::CommandRegistrar reg{"lint", "FILE...", &RunLint};

}  // namespace
