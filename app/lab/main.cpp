// orchardia-lab: the level designer's and the tests' tools, one subcommand each, on one parser.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/lab/lab_command.h"
#include "engine/core/number_text.h"

namespace lab {

// Gathers the commands, picks one from the command line, parses its flags and returns its exit
// status. Registrars in other files call Commands() while static objects are being constructed, in
// an order C++ leaves open between files, so the list is a local static built on the first call.
// main looks the name up, lets each command define its flags on a subcommand of one parser, and
// calls the function of the one that was parsed.
std::vector<LabCommand>& Commands() {
    static std::vector<LabCommand> commands;
    return commands;
}

CLI::Validator WholeNumber(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            long long value = 0;
            // ReadWholeNumber answers with an empty text on success, which is also how a CLI11
            // validator accepts a value.
            if (engine::ReadWholeNumber(text, min, max, value).empty()) return std::string();
            return "'" + text + "' is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        },
        "N");
}

std::string DefaultAssets() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    // If the link cannot be resolved, the folder is looked for in the working directory instead.
    return error ? std::string("assets") : (exe.parent_path() / "assets").string();
}

}  // namespace lab

namespace {

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: orchardia-lab COMMAND [ARGS...]   (orchardia-lab COMMAND --help for its flags)\ncommands:\n");
    for (const auto& command : lab::Commands()) std::fprintf(stderr, "  %-10s %s\n", command.name, command.description);
}

const lab::LabCommand* FindCommand(const char* name) {
    for (const auto& command : lab::Commands()) {
        if (std::strcmp(command.name, name) == 0) return &command;
    }
    return nullptr;
}

}  // namespace

// An exception out of a command is a fault in the lab itself: terminate's report and the core
// file show where, which a catch here would hide.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    const lab::LabCommand* chosen = FindCommand(argv[1]);
    // A first argument with a dash goes on to the parser, so a top-level --help works without a
    // command.
    if (chosen == nullptr && argv[1][0] != '-') {
        std::fprintf(stderr, "orchardia-lab: unknown command '%s'\n", argv[1]);
        PrintUsage();
        return 2;
    }
    CLI::App app{"Tools for level designers and tests: check levels, play scenarios, bots and soaks headless."};
    app.name("orchardia-lab");
    app.require_subcommand(1);
    std::map<const CLI::App*, std::function<int()>> runs;
    for (const auto& command : lab::Commands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.description);
        // define only binds the flags; the function it returns waits in runs until parsing has
        // filled its arguments.
        runs[sub] = command.define(*sub);
    }
    const std::string who = chosen ? std::string("orchardia-lab ") + chosen->name : std::string("orchardia-lab");
    auto refuse = [&](const CLI::ParseError& e, const char* hint) {
        std::fprintf(stderr, "%s: %s%s\nRun '%s --help' for its flags.\n", who.c_str(), e.what(), hint, who.c_str());
        return 2;
    };
    try {
        // CallForHelp and ExtrasError both derive from ParseError, so the ParseError handler has
        // to stay last or it would take their cases.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ExtrasError& e) {
        // CLI11 says "not expected"; designers look for the word "unknown".
        return refuse(e, " (an unknown flag, or one argument too many)");
    } catch (const CLI::ParseError& e) {
        return refuse(e, "");
    }
    for (const auto& [sub, run] : runs) {
        if (sub->parsed()) return run();
    }
    PrintUsage();
    return 2;
}
