#pragma once
// Timed input for end-to-end runs and screenshots: one event a line, `at SECONDS EVENT`, with
// EVENT one of `down X Y`, `move X Y`, `up X Y`, `tap X Y`, `tap @PATH`, `key NAME`,
// `screenshot FILE.png`. X and Y are logical canvas pixels (720 x 1280, origin top-left);
// `tap @PATH` taps the middle of the active object found at PATH ("Pause", "MenuPlay/Image/Play")
// wherever the screen's shape has put it. `#` starts a comment; blank lines are skipped. Times
// are seconds since the start and never go back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Key, Screenshot };
    double at = 0;
    Kind kind = Kind::Tap;
    engine::Vec2 position;
    std::string argument;  // key name, screenshot file, or the path of the object a tap aims at
    int line = 0;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in time order
    std::vector<std::string> errors;  // "FILE:LINE: reason"
    bool Ok() const { return errors.empty(); }
};

InputScript ParseInputScript(std::string_view text, std::string_view fileName);

}  // namespace game
