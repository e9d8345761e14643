// The timed input scripts of the orchardia executable.
#include <gtest/gtest.h>

#include "game/core/input_script.h"

namespace {

using Kind = game::ScriptEvent::Kind;

TEST(AppInputScriptTest, ReadsEveryEventKindInOrder) {
    game::InputScript script = game::ParseInputScript(
        "# open the first level\n"
        "\n"
        "at 0.5 tap 360 640\n"
        "at 1   down 10 20   # drag\n"
        "at 1.25 move 30.5 20\n"
        "at 1.5 up 720 1280\n"
        "at 2 key Escape\n"
        "at 2 screenshot out/map.png\n"
        "at 3 tap @MenuPlay/Image/Play\n",
        "play.txt");
    ASSERT_TRUE(script.Ok()) << script.errors.front();
    // Nine lines give seven events, since the comment and the blank line produce none.
    ASSERT_EQ(script.events.size(), 7u);
    EXPECT_EQ(script.events[0].kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(script.events[0].at, 0.5);
    EXPECT_EQ(script.events[0].position, (engine::Vec2{360, 640}));
    EXPECT_EQ(script.events[0].line, 3);
    // This line has extra spaces and a trailing comment, and neither may disturb its values.
    EXPECT_EQ(script.events[1].kind, Kind::Down);
    EXPECT_EQ(script.events[2].kind, Kind::Move);
    EXPECT_FLOAT_EQ(script.events[2].position.x, 30.5f);
    // The point 720, 1280 is accepted because the canvas edges are inclusive; the next test
    // rejects 721.
    EXPECT_EQ(script.events[3].kind, Kind::Up);
    EXPECT_EQ(script.events[4].kind, Kind::Key);
    EXPECT_EQ(script.events[4].argument, "Escape");
    // Shares its time with the key event before it. Equal times are allowed and keep the order in
    // which they were written.
    EXPECT_EQ(script.events[5].kind, Kind::Screenshot);
    EXPECT_EQ(script.events[5].argument, "out/map.png");
    EXPECT_EQ(script.events[6].kind, Kind::Tap);
    // The @ only marks the argument as an object path and is not stored with it.
    EXPECT_EQ(script.events[6].argument, "MenuPlay/Image/Play") << "a tap aimed at an object, found when it is due";
}

TEST(AppInputScriptTest, BadLinesNameFileLineAndReason) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each row holds a bad line and its full message. A time of -1 is refused as not being a time,
    // before any comparison with the previous line, while 0.5 is a valid time that comes too early
    // after 1. A tap with one number and a tap with a bare @ share the same message.
    const Case cases[] = {
        {"tap 1 2", "s.txt:2: expected `at SECONDS EVENT`, got \"tap\""},
        {"at 3", "s.txt:2: expected `at SECONDS EVENT`"},
        {"at soon tap 1 2", "s.txt:2: \"soon\" is not a time in seconds"},
        {"at -1 tap 1 2", "s.txt:2: \"-1\" is not a time in seconds"},
        {"at 0.5 tap 1 2", "s.txt:2: time 0.5 is earlier than the line before (1)"},
        {"at 2 tap 1", "s.txt:2: `tap` takes X and Y (or @PATH)"},
        {"at 2 tap @", "s.txt:2: `tap` takes X and Y (or @PATH)"},
        {"at 2 down 1 2 3", "s.txt:2: `down` takes X and Y"},
        {"at 2 move x 2", "s.txt:2: `move` needs numbers for X and Y, got \"x\" \"2\""},
        {"at 2 up 721 5", "s.txt:2: point (721, 5) is outside the 720 x 1280 canvas"},
        {"at 2 tap 5 -1", "s.txt:2: point (5, -1) is outside the 720 x 1280 canvas"},
        {"at 2 key", "s.txt:2: `key` takes one key name (\"Escape\", \"Space\", \"A\", ...)"},
        {"at 2 key A B", "s.txt:2: `key` takes one key name (\"Escape\", \"Space\", \"A\", ...)"},
        {"at 2 screenshot shot.jpg", "s.txt:2: `screenshot` takes one FILE.png"},
        {"at 2 swipe 1 2", "s.txt:2: unknown event \"swipe\" (down, move, up, tap, key, screenshot)"},
    };
    for (const Case& c : cases) {
        game::InputScript script = game::ParseInputScript(std::string("at 1 tap 1 1\n") + c.line + "\n", "s.txt");
        // Exactly one error is required, so a bad line must not set off follow-up messages. The
        // assert also guards the index below.
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0], c.error);
        EXPECT_EQ(script.events.size(), 1u) << "the good line is kept";
    }
}

}  // namespace
