/*
 * Reads a text script of timed input into a list of events whose times never go backwards. Each
 * line is stripped of its comment, split into words, checked for its time and then handled by
 * event name. A refused line adds one error and no event, and reading goes on, so one pass reports
 * the problems of the whole script. The caller gets both lists and decides whether a script with
 * errors may run.
 */
#include "game/core/input_script.h"

#include <fmt/format.h>

#include <limits>
#include <sstream>

#include "engine/core/number_text.h"
#include "engine/render/draw_list.h"

namespace game {
namespace {

// The range spans the finite doubles, so it sets no practical limit; callers apply their own. An
// empty reason from the reader means success.
bool ParseNumber(const std::string& token, double& out) {
    return engine::ReadDecimalNumber(token, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                     out)
        .empty();
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string_view fileName) {
    InputScript script;
    // The time of the last accepted event. Refused lines don't move it: after "at 1 tap 5 5" and a
    // refused "at 5 jump", a line at 2 is still in order.
    double lastTime = 0;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // The cut comes before the split into words, so a "#" ends the line wherever it stands,
        // even inside a file name or an @PATH.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;
        // Only records the error; each use needs its own continue, or the bad line would go on to
        // be parsed.
        auto fail = [&](const std::string& reason) {
            script.errors.push_back(fmt::format("{}:{}: {}", fileName, lineNumber, reason));
        };
        if (tokens[0] != "at") {
            fail(fmt::format("expected `at SECONDS EVENT`, got \"{}\"", tokens[0]));
            continue;
        }
        // Guards the reads of tokens[1] and tokens[2] and keeps the unsigned subtraction for args
        // from wrapping below zero.
        if (tokens.size() < 3) {
            fail("expected `at SECONDS EVENT`");
            continue;
        }
        ScriptEvent event;
        event.line = lineNumber;
        if (!ParseNumber(tokens[1], event.at) || event.at < 0) {
            fail(fmt::format("\"{}\" is not a time in seconds", tokens[1]));
            continue;
        }
        // Equal times pass, and such events keep their order in the file.
        if (event.at < lastTime) {
            fail(fmt::format("time {} is earlier than the line before ({})", tokens[1], lastTime));
            continue;
        }
        const std::string& name = tokens[2];
        const size_t args = tokens.size() - 3;
        if (name == "down" || name == "move" || name == "up" || name == "tap") {
            event.kind = name == "down"   ? ScriptEvent::Kind::Down
                         : name == "move" ? ScriptEvent::Kind::Move
                         : name == "up"   ? ScriptEvent::Kind::Up
                                          : ScriptEvent::Kind::Tap;
            // The path form has no coordinates to check, so it stores its event here and skips the
            // rest. "@Menu/Play" is kept as "Menu/Play". A lone "@" fails the length test and is
            // refused below for its argument count.
            if (name == "tap" && args == 1 && tokens[3].size() > 1 && tokens[3][0] == '@') {
                event.argument = tokens[3].substr(1);
                lastTime = event.at;
                script.events.push_back(std::move(event));
                continue;
            }
            if (args != 2) {
                fail(fmt::format("`{}` takes X and Y{}", name, name == "tap" ? " (or @PATH)" : ""));
                continue;
            }
            double x = 0, y = 0;
            if (!ParseNumber(tokens[3], x) || !ParseNumber(tokens[4], y)) {
                fail(fmt::format(R"(`{}` needs numbers for X and Y, got "{}" "{}")", name, tokens[3], tokens[4]));
                continue;
            }
            // The edges themselves are allowed. The test runs on the doubles, before they are
            // narrowed to float.
            if (x < 0 || x > engine::kCanvasWidth || y < 0 || y > engine::kCanvasHeight) {
                fail(fmt::format("point ({}, {}) is outside the {} x {} canvas", tokens[3], tokens[4],
                                 engine::kCanvasWidth, engine::kCanvasHeight));
                continue;
            }
            event.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (name == "key") {
            event.kind = ScriptEvent::Kind::Key;
            if (args != 1) {
                fail(R"(`key` takes one key name ("Escape", "Space", "A", ...))");
                continue;
            }
            // The name is stored as written, without a check that such a key exists.
            event.argument = tokens[3];
        } else if (name == "screenshot") {
            event.kind = ScriptEvent::Kind::Screenshot;
            // The minimum of 5 demands a name before the extension, so "a.png" passes and ".png"
            // doesn't. It also keeps size() - 4 from wrapping on short words. The extension must
            // be in lower case.
            if (args != 1 || tokens[3].size() < 5 || tokens[3].substr(tokens[3].size() - 4) != ".png") {
                fail("`screenshot` takes one FILE.png");
                continue;
            }
            event.argument = tokens[3];
        } else {
            fail(fmt::format("unknown event \"{}\" (down, move, up, tap, key, screenshot)", name));
            continue;
        }
        lastTime = event.at;
        script.events.push_back(std::move(event));
    }
    return script;
}

}  // namespace game
