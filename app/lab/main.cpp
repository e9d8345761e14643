#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"

namespace lab {
std::vector<LabCommand>& Commands() {
    static std::vector<LabCommand> commands;
    return commands;
}
}  // namespace lab

static void PrintUsage() {
    std::fprintf(stderr, "usage: orchardia-lab COMMAND [ARGS...]\ncommands:\n");
    for (const auto& command : lab::Commands()) std::fprintf(stderr, "  %s %s\n", command.name, command.usage);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    for (const auto& command : lab::Commands()) {
        if (std::strcmp(command.name, argv[1]) == 0) return command.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "orchardia-lab: unknown command '%s'\n", argv[1]);
    PrintUsage();
    return 2;
}
