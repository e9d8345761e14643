// Scenario files: the reader must take any bytes without crashing, and whatever it accepts
// must convert the way the runner converts it (int coordinates and counts, a wait that fits
// a frame count), so an accepted file can never throw or overflow in the runner.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/board/board_dump_format.h"
#include "game/playtest/scenario_script.h"

namespace {

void MustHold(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::ScenarioScript script = game::ParseScenario(text, "fuzz.scn");
    for (const std::string& e : script.errors) MustHold(e.rfind("fuzz.scn:", 0) == 0);
    if (!script.Ok()) return 0;
    for (const auto& row : script.pieces) {
        for (const std::string& token : row) MustHold(game::IsPieceToken(token));
    }
    using Kind = game::ScenarioCommand::Kind;
    for (const game::ScenarioCommand& c : script.commands) {
        const auto& a = c.args;
        switch (c.kind) {
            case Kind::Swap:
                MustHold(a.size() == 3);
                (void)std::stoi(a[0]), (void)std::stoi(a[1]);
                break;
            case Kind::Tap:
                MustHold(a.size() == 2);
                (void)std::stoi(a[0]), (void)std::stoi(a[1]);
                break;
            case Kind::Wait: {
                MustHold(a.size() == 1);
                const double frames = std::stod(a[0]) * 60 + 0.5;
                MustHold(frames >= 0 && frames < 2147483647.0);
                break;
            }
            case Kind::Expect:
                MustHold(!a.empty());
                if (a[0] == "collect") (void)std::stoi(a[1]), (void)std::stoi(a[2]);
                if (a[0] == "piece" || a[0] == "cell") (void)std::stoi(a[1]), (void)std::stoi(a[2]);
                if (a[0] == "count" || a[0] == "stock") (void)std::stoi(a[2]);
                if (a[0] == "score" || a[0] == "limit" || a[0] == "stars" || a[0] == "moves" || a[0] == "blocks") {
                    (void)std::stoll(a[2]);
                }
                break;
            default: break;
        }
    }
    return 0;
}
