#pragma once
// Sub-commands of orchardia-lab register themselves from their own files, so a new tool
// never edits main.cpp.
#include <string>
#include <vector>

namespace lab {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct LabCommand {
    const char* name;
    const char* usage;
    CommandFn run;
};

std::vector<LabCommand>& Commands();

struct CommandRegistrar {
    CommandRegistrar(const char* name, const char* usage, CommandFn run) { Commands().push_back({name, usage, run}); }
};

}  // namespace lab
