// The life countdown: catch-up for time away (forward and backward clock jumps, the cap),
// the per-frame clock, the label forms and an exit moment that cannot be read back.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/profile/lifes_add_counter.h"
#include "tests/game/profile_fixture.h"

using game::InitScript;
using game::LIFESAddCounter;

namespace {

// Drives the life countdown through engine frames and compares lives, remaining seconds and label
// text with worked-out values. ComeBack writes the store, moves the wall clock, starts the profile
// and then adds the label, whose first frame applies the time away plus one tick of kFrame. Lives,
// timer and exit moment are statics of InitScript, so tests set or read them directly between
// frames. Table tests that need a new launch for each row call Restart first, after which the old
// counter pointer must not be used until AddLabel replaces it.
constexpr float kFrame = 1.0f / 60.0f;

// The three designer parts of one life's regeneration period (defaults: 16 minutes).
struct Period {
    // 15 * 60 + 60 = 960 seconds, the full period that recurs in the expected timers.
    float hours = 0, minutes = 15, seconds = 60;
};

class ProfileLivesTest : public ProfileTest {
protected:
    // A returning player left the game at kStart and comes back `away` seconds later.
    LIFESAddCounter& ComeBack(int lifes, float timer, double away, Period period = {}) {
        // Seeding clears the whole store, so the timer and the exit moment have to be written
        // after it.
        SeedReturningPlayer(lifes, 0);
        eng().Store().SetFloat("RestLifeTimer", timer);
        eng().Store().SetString("DateOfExit", engine::WallClock::FormatLocal(kStart));
        eng().Store().Save();
        engine::WallClock::Set(kStart + away);
        StartProfile([&](InitScript& p) {
            p.TotalTimeForRestLifeHours = period.hours;
            p.TotalTimeForRestLifeMin = period.minutes;
            p.TotalTimeForRestLifeSec = period.seconds;
        });
        return AddLabel();
    }

    // Keeps the new counter in the fixture so that Label() follows the latest one. The catch-up
    // waits for the next frame, which lets a test still change the statics after this call.
    LIFESAddCounter& AddLabel() {
        auto& label = engine::GameObject::Create("LifeTimer");
        label.AddComponent<engine::Text>();
        counter = &label.AddComponent<LIFESAddCounter>();
        return *counter;
    }

    std::string Label() const { return counter->gameObject().GetComponent<engine::Text>()->text; }

    LIFESAddCounter* counter = nullptr;
};

struct CatchUpCase {
    const char* name;
    int lifes;
    float timer;
    double away;
    Period period;
    int expectLifes;
    float expectTimer;  // after the catch-up and the first frame's tick
    // False after a complete refill, yet true when a single credited life happens to reach the
    // cap.
    bool running;
};

TEST_F(ProfileLivesTest, TimeAwayIsCreditedOnTheFirstFrame) {
    // Row two: two missing lives need 2 * 960 = 1920 s, more than 1500, so one life comes and a
    // new period starts. Row three: 2 * 900 = 1800 is below 2000, so lives go to 5 and the timer
    // rests at 0. Row four meets 960 exactly and gets the single life with the clock running. A
    // clock set back adds time, 100 + 86400 = 86500. A timer of 0 counts as 960, less 60 away is
    // 900.
    const CatchUpCase cases[] = {
        {"50 s away inside the period", 4, 100, 50, {}, 4, 50 - kFrame, true},
        {"one life at most, the next period starts full", 3, 300, 1500, {}, 4, 960 - kFrame, true},
        {"more than the whole refill", 3, 300, 2000, {0, 15, 0}, 5, 0, false},
        {"exactly the whole refill is not more", 4, 100, 960, {}, 5, 960 - kFrame, true},
        {"clock set back lengthens the period", 4, 100, -50, {}, 4, 150 - kFrame, true},
        {"clock set back a day", 2, 100, -86400, {}, 2, 86500 - kFrame, true},
        {"a timer left at 0 starts a new period", 4, 0, 60, {}, 4, 900 - kFrame, true},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ComeBack(c.lifes, c.timer, c.away, c.period);
        eng().RunFrame();
        EXPECT_EQ(InitScript::Lifes, c.expectLifes);
        EXPECT_EQ(SavedInt("Lifes"), c.expectLifes);
        EXPECT_NEAR(InitScript::RestLifeTimer, c.expectTimer, 1e-3);
        EXPECT_EQ(counter->startTimer, c.running);
    }
}

TEST_F(ProfileLivesTest, AwayWithFullLivesCreditsNothingAndShowsFull) {
    ComeBack(5, 0, 5000);
    eng().RunFrame();
    EXPECT_FALSE(counter->startTimer);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(Label(), "   Full");
}

struct TickCase {
    const char* name;
    float timer;
    int lifes;
    float tick;
    int expectLifes;
    float expectTimer;
};

TEST_F(ProfileLivesTest, TimeCountAddsALifeAtOneSecondLeft) {
    // The tick is taken off before the one-second check: 10 - 5000 is far below 1, yet adds one
    // life and restarts at 960. At 5 lives nothing is added, so the timer may pass zero; the next
    // call first starts a new period and then ticks, 960 - 1 = 959.
    const TickCase cases[] = {
        {"exactly 1.0 left", 1.0f, 3, 0, 4, 960},
        {"just above 1 s", 1.5f, 3, 0.25f, 3, 1.25f},
        {"at the cap the clock keeps running", 0.5f, 5, 1, 5, -0.5f},
        {"below zero at the cap a new period starts", -0.5f, 5, 1, 5, 959},
        {"a long tick adds only one", 10, 1, 5000, 2, 960},
    };
    SeedReturningPlayer(3, 0);
    StartProfile();
    LIFESAddCounter& clock = AddLabel();
    eng().RunFrame();  // Start: the period comes from the profile
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        InitScript::RestLifeTimer = c.timer;
        InitScript::Lifes = c.lifes;
        clock.TimeCount(c.tick);
        EXPECT_EQ(InitScript::Lifes, c.expectLifes);
        EXPECT_NEAR(InitScript::RestLifeTimer, c.expectTimer, 1e-4);
    }
}

struct LabelCase {
    const char* name;
    Period period;
    int lifes;
    float timer;
    const char* text;
};

TEST_F(ProfileLivesTest, LabelFormsByPeriod) {
    // The hours part of the period picks the form, not the time left: 5399 s is 01:29:59 with
    // hours set and 89:59 without. Fractions are cut, not rounded, so 50.9 shows 50.
    const LabelCase cases[] = {
        {"hours part set: three fields", {1, 30, 0}, 4, 5399, "01:29:59"},
        {"minutes only: minutes pass 59", {0, 90, 0}, 4, 5399, "89:59"},
        {"default period", {}, 4, 50.9f, "00:50"},
        {"under a minute with hours", {2, 0, 0}, 1, 59.99f, "00:00:59"},
        {"full lives", {}, 5, 300, "   Full"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SeedReturningPlayer(c.lifes, 0);
        StartProfile([&](InitScript& p) {
            p.TotalTimeForRestLifeHours = c.period.hours;
            p.TotalTimeForRestLifeMin = c.period.minutes;
            p.TotalTimeForRestLifeSec = c.period.seconds;
        });
        // No frame runs between this and LabelText, so the exact value is formatted without a
        // tick.
        InitScript::RestLifeTimer = c.timer;
        EXPECT_EQ(AddLabel().LabelText(), c.text);
    }
}

TEST_F(ProfileLivesTest, LabelCountsDownEachFrameAndStopsInPause) {
    ComeBack(4, 100, 0);
    // 30 frames take half a second; 99.5 s left reads as 1 minute 39.
    eng().RunFrames(30);
    EXPECT_NEAR(InitScript::RestLifeTimer, 99.5, 1e-3);
    EXPECT_EQ(Label(), "01:39");

    engine::Time::SetTimeScale(0);
    eng().RunFrames(120);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(InitScript::RestLifeTimer, 99.5, 1e-3) << "the clock stands still with time scale 0";

    // Half a frame above the threshold, so one tick lands clearly below 1 s and rounding can't
    // decide the result.
    InitScript::RestLifeTimer = 1 + kFrame / 2;
    eng().RunFrame();
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(Label(), "   Full");
}

TEST_F(ProfileLivesTest, AppPauseCreditsTheTimeAwayOnResume) {
    ComeBack(3, 500, 0);
    eng().RunFrame();
    const float before = InitScript::RestLifeTimer;
    eng().SetApplicationPaused(true);
    engine::WallClock::Advance(200);
    eng().SetApplicationPaused(false);
    eng().RunFrame();
    // The tolerance is smaller than one frame (about 0.0167 s), so a missed or doubled tick would
    // fail here.
    EXPECT_NEAR(InitScript::RestLifeTimer, before - 200 - kFrame, 1e-2);
    EXPECT_EQ(InitScript::Lifes, 3);
}

TEST_F(ProfileLivesTest, ReenabledLabelCreditsTheTimeSpentInALevel) {
    ComeBack(4, 600, 0);
    eng().RunFrame();
    counter->gameObject().SetActive(false);
    InitScript::DateOfExit = engine::WallClock::NowText();  // the flow hides the map
    engine::WallClock::Advance(120);
    counter->gameObject().SetActive(true);
    eng().RunFrame();
    // Two ticks: one before the label was hidden and one after it came back.
    EXPECT_NEAR(InitScript::RestLifeTimer, 600 - 120 - 2 * kFrame, 1e-2);
}

TEST_F(ProfileLivesTest, UnreadableExitMomentCountsFromNowAndIsLogged) {
    // Wrong field order, plain text, month 13, 29 February in a year without one, a space in place
    // of the T, and a trailing Z.
    const char* damaged[] = {"14/03/2026 09:30:00", "garbage",
                             "2026-13-01T00:00:00", "2026-02-29T10:00:00",
                             "2026-03-14 09:30:00", "2026-03-14T09:30:00Z"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Restart();
        ComeBack(3, 300, 5000);
        // Replaces the readable moment from ComeBack before the first frame uses it. That one
        // would have filled the lives, as 5000 s exceeds 2 * 960, so staying at 3 shows that
        // nothing was credited.
        InitScript::DateOfExit = text;
        const size_t mark = engine::Log::Mark();
        eng().RunFrame();
        EXPECT_EQ(InitScript::Lifes, 3);
        EXPECT_NEAR(InitScript::RestLifeTimer, 300 - kFrame, 1e-3);
        EXPECT_TRUE(engine::Log::ContainsSince(mark, "is not a local date and time"));
        EXPECT_EQ(InitScript::DateOfExit, engine::WallClock::FormatLocal(kStart + 5000));
    }
}

TEST_F(ProfileLivesTest, EmptyOrZeroExitMomentCreditsNothing) {
    // Unlike the damaged texts, these are accepted without a log line; the timer loses just the
    // frame's tick although the clock stands 5000 s later.
    for (const char* text : {"", "0001-01-01T00:00:00"}) {
        SCOPED_TRACE(text);
        Restart();
        ComeBack(3, 300, 5000);
        InitScript::DateOfExit = text;
        const size_t mark = engine::Log::Mark();
        eng().RunFrame();
        EXPECT_NEAR(InitScript::RestLifeTimer, 300 - kFrame, 1e-3);
        EXPECT_FALSE(engine::Log::ContainsSince(mark, "is not a local date and time"));
    }
}

}  // namespace
