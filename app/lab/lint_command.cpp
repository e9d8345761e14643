// orchardia-lab lint FILE...: checks level files the way the game reads them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "engine/core/resources.h"
#include "game/core/level_lint.h"

namespace {

// Reads each named file, lints its text and prints the problems to stdout, with the totals on
// stderr. The callable that DefineLint returns passes the parsed file list in, and the status is 1
// when at least one file had an error; warnings alone leave it at 0.
int RunLint(const std::vector<std::string>& files) {
    int errors = 0;
    int warnings = 0;
    int filesWithErrors = 0;
    for (const std::string& path : files) {
        game::LevelReadResult result;
        if (const engine::LoadedFile file = engine::Resources::ReadFile(path); file.bytes) {
            result = game::LintLevelText(*file.bytes, path);
        } else {
            // An unreadable file becomes a result holding one error, so the loop below prints and
            // counts it like a lint error.
            result.fileName = path;
            result.AddError(0, "cannot read the level file: it " + file.problem);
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
    // Flushed first so that the problems come before the summary when both streams go to the same
    // place.
    std::fflush(stdout);
    std::fprintf(stderr, "lint: %zu file(s), %d with errors; %d error(s), %d warning(s)\n", files.size(),
                 filesWithErrors, errors, warnings);
    return filesWithErrors > 0 ? 1 : 0;
}

std::function<int()> DefineLint(CLI::App& command) {
    auto files = std::make_shared<std::vector<std::string>>();
    command.add_option("FILE", *files, "level files, each reported as FILE:LINE: reason")->required();
    return [files] { return RunLint(*files); };
}

lab::CommandRegistrar reg{"lint", "check level files: FILE:LINE: reason for every problem", &DefineLint};

}  // namespace
