#pragma once
// Sub-commands of orchardia-lab register themselves from their own files, so a new tool never
// edits main.cpp. Each defines its flags on its own CLI11 subcommand, so every one has the same
// --help and the same errors: a bad flag or argument prints what is wrong and exits 2.
#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace lab {

// Defines the command's flags and positional arguments on `command` and returns what runs once
// they are parsed (its exit status).
using DefineFn = std::function<int()> (*)(CLI::App& command);

struct LabCommand {
    const char* name;
    const char* description;
    DefineFn define;
};

std::vector<LabCommand>& Commands();

struct CommandRegistrar {
    CommandRegistrar(const char* name, const char* description, DefineFn define) {
        Commands().push_back({name, description, define});
    }
};

// A whole number from min to max, named in the flag's error ("'abc' is not a whole number from
// 1 to 100000"); checked on the text before CLI11 converts it.
CLI::Validator WholeNumber(long long min, long long max);

// The assets folder beside this executable.
std::string DefaultAssets();

}  // namespace lab
