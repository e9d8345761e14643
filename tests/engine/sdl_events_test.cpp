// SDL events as the game sees them: canvas positions through the letterbox, key names, and
// lifecycle changes reported once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/sdl_event_translator.h"

namespace engine {
namespace {

using Kind = PlatformEvent::Kind;

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels or points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Mouse positions are in window points. SDL sets the device number to SDL_TOUCH_MOUSEID on mouse
// events it makes up from touches.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
// SDL sets a non-zero repeat on the extra key-down events it sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class SdlEventsTest : public ::testing::Test {
protected:
    // A 400 x 640 point window on a 2x screen: 800 x 1280 pixels, 40 px bars left and right.
    void SetUp() override { translator.SetView({400, 640, 800, 1280}); }
    // Runs the events in order through the one translator, which remembers fingers, button and
    // pause state between them. An ignored event adds nothing, so results are indexed by output
    // and not by input.
    std::vector<PlatformEvent> Feed(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : events) translator.Translate(e, out);
        return out;
    }
    SdlEventTranslator translator;
};

TEST_F(SdlEventsTest, TouchesMapThroughTheScreenFitWithSmallStableIds) {
    // Half of 800 px is 400, less the 40 px bar gives 360. The canvas is drawn at scale 1 here, so
    // a height of 0.75 is simply 960.
    auto out = Feed({Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 42, 0.05f, 0.25f),
                     Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.75f), Finger(SDL_FINGERUP, 9001, 0.5f, 0.75f),
                     Finger(SDL_FINGERDOWN, 7, 1.0f, 1.0f), Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f)});
    ASSERT_EQ(out.size(), 5u) << "a finger never put down is ignored";
    EXPECT_EQ(out[0].kind, Kind::TouchDown);
    EXPECT_EQ(out[0].id, 0);
    EXPECT_EQ(out[0].position, Vec2(360, 640));
    EXPECT_EQ(out[1].id, 1);
    EXPECT_EQ(out[1].position, Vec2(0, 320)) << "x 0.05 of 800 px is where the canvas begins";
    EXPECT_EQ(out[2].kind, Kind::TouchMove);
    EXPECT_EQ(out[2].position, Vec2(360, 960));
    EXPECT_EQ(out[3].kind, Kind::TouchUp);
    EXPECT_EQ(out[3].id, 0);
    // The other finger still holds id 1, so the newcomer gets the lowest free number and not the
    // next unused one.
    EXPECT_EQ(out[4].id, 0) << "a lifted finger's id is free again";
    EXPECT_EQ(out[4].position, Vec2(760, 1280))
        << "touches beside the canvas stay outside 0..720, not clamped: the screen goes on there";
}

TEST_F(SdlEventsTest, MouseIsAPointerInWindowPointsAndTouchCopiesAreIgnored) {
    // Nine events go in and three come out: moves count only while the left button is down, and
    // the last button-up has no matching press.
    auto out = Feed({Motion(10, 10), Button(SDL_MOUSEBUTTONDOWN, 200, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     Motion(50, 50, SDL_TOUCH_MOUSEID), Button(SDL_MOUSEBUTTONDOWN, 200, 320, SDL_BUTTON_RIGHT),
                     Button(SDL_MOUSEBUTTONDOWN, 200, 320), Motion(220, 320), Button(SDL_MOUSEBUTTONUP, 220, 330),
                     Motion(230, 330), Button(SDL_MOUSEBUTTONUP, 220, 330)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::PointerDown);
    // 200 points are 400 px on the 2x screen, less the bar gives 360; 320 points are 640 px.
    EXPECT_EQ(out[0].position, Vec2(360, 640));
    EXPECT_EQ(out[1].kind, Kind::PointerMove);
    EXPECT_EQ(out[1].position, Vec2(400, 640));
    EXPECT_EQ(out[2].kind, Kind::PointerUp);
    EXPECT_EQ(out[2].position, Vec2(400, 660));
}

TEST_F(SdlEventsTest, KeysCarryTheEngineNamesAndRepeatsAreDropped) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    // Two keys share the name Escape, so Android's back button acts like the Escape key, and SDL's
    // lower-case letter code comes out as a capital.
    for (Case c : {Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_AC_BACK, "Escape"}, Case{SDLK_F2, "F2"}, Case{SDLK_F3, "F3"},
                   Case{SDLK_SPACE, "Space"}, Case{SDLK_a, "A"}, Case{SDLK_RETURN, "Return"}}) {
        auto out = Feed({Key(SDL_KEYDOWN, c.key), Key(SDL_KEYDOWN, c.key, 1), Key(SDL_KEYUP, c.key)});
        ASSERT_EQ(out.size(), 2u) << c.name;
        EXPECT_EQ(out[0].kind, Kind::KeyDown);
        EXPECT_EQ(out[0].key, c.name);
        EXPECT_EQ(out[1].kind, Kind::KeyUp);
        EXPECT_EQ(out[1].key, c.name);
    }
}

TEST_F(SdlEventsTest, PauseAndResumeAreReportedOnlyWhenTheyChange) {
    // The first focus gain is silent because the game already counts as running. Losing focus
    // pauses, and the next three events repeat that state; returning to the foreground resumes,
    // and minimizing pauses again. Quit is not merged: terminating and quitting each report one.
    auto out = Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
                     Window(SDL_WINDOWEVENT_MINIMIZED), Plain(SDL_APP_WILLENTERBACKGROUND),
                     Plain(SDL_APP_DIDENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND),
                     Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                     Window(SDL_WINDOWEVENT_MINIMIZED), Plain(SDL_APP_TERMINATING), Plain(SDL_QUIT)});
    std::vector<Kind> kinds;
    for (auto& e : out) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Pause, Kind::Resume, Kind::Pause, Kind::Quit, Kind::Quit}));
}

TEST_F(SdlEventsTest, WheelAndResizeCarryTheirValues) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.mouseX = 200;
    wheel.wheel.mouseY = 160;
    SDL_Event flipped = wheel;
    // With flipped scrolling SDL reports the opposite sign and sets this direction, so the
    // translator has to turn the value round.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // The window event carries no size of its own here, so the reported 800 x 1280 has to come
    // from the view set at the start.
    auto out = Feed({wheel, flipped, Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].wheel, 2);
    EXPECT_EQ(out[0].position, Vec2(360, 320));
    EXPECT_EQ(out[1].wheel, -2);
    EXPECT_EQ(out[2].kind, Kind::Resize);
    EXPECT_EQ(out[2].position, Vec2(800, 1280)) << "the new output size in pixels";
}

}  // namespace
}  // namespace engine
