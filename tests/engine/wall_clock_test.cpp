// The stored text form of wall-clock moments and the manual clock tests move.
#include <gtest/gtest.h>

#include "engine/time/wall_clock.h"

using engine::WallClock;

namespace {

// Each moment goes both ways: its fields become seconds, the seconds must give the text, and the
// text must give the same seconds back.
TEST(WallClock, FormatsAndReadsBackLocalTimes) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* text;
    };
    // The rows cover a leap day, both sides of the start of 1970 and the year 1, which must be
    // padded to four digits.
    const Case cases[] = {
        {2026, 3, 14, 9, 30, 0, "2026-03-14T09:30:00"},  {2024, 2, 29, 23, 59, 59, "2024-02-29T23:59:59"},
        {1970, 1, 1, 0, 0, 0, "1970-01-01T00:00:00"},    {1969, 12, 31, 23, 0, 5, "1969-12-31T23:00:05"},
        {2000, 12, 31, 12, 0, 0, "2000-12-31T12:00:00"}, {1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double at = WallClock::LocalSeconds(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(WallClock::FormatLocal(at), c.text);
        // Stops the test here on a refusal, because the next line dereferences the optional.
        ASSERT_TRUE(WallClock::ParseLocal(c.text).has_value());
        EXPECT_DOUBLE_EQ(*WallClock::ParseLocal(c.text), at);
    }
    // Writing drops the fraction and does not round: 59.75 seconds stays :59, where rounding would
    // carry into 09:31:00. Reading, checked next, does keep a fraction.
    EXPECT_EQ(WallClock::FormatLocal(WallClock::LocalSeconds(2026, 3, 14, 9, 30, 59.75)), "2026-03-14T09:30:59");
    EXPECT_NEAR(*WallClock::ParseLocal("2026-03-14T09:30:00.25") - *WallClock::ParseLocal("2026-03-14T09:30:00"), 0.25,
                1e-9);
    // 2026 is no leap year, so 1 March follows 28 February directly and the two midnights lie one
    // day of 86400 seconds apart.
    EXPECT_DOUBLE_EQ(*WallClock::ParseLocal("2026-03-01T00:00:00") - *WallClock::ParseLocal("2026-02-28T00:00:00"),
                     86400);
}

TEST(WallClock, RefusesAnythingButTheStoredForm) {
    for (const char* text :
         {"", "garbage", "14/03/2026 09:30:00", "2026-03-14 09:30:00", "2026-03-14T09:30", "2026-03-14T09:30:00Z",
          "2026-03-14T09:30:00+01:00", "2026-00-10T00:00:00", "2026-02-29T00:00:00", "2026-04-31T00:00:00",
          "2026-03-14T24:00:00", "2026-03-14T09:60:00", "2026-03-14T09:30:00.", "0000-01-01T00:00:00"}) {
        // The refused texts are mostly near misses: a space for the T, missing seconds, a zone
        // suffix, 29 February in a common year, hour 24, a point with no digits after it, and year
        // 0.
        EXPECT_FALSE(WallClock::ParseLocal(text).has_value()) << text;
    }
}

TEST(WallClock, ManualClockMovesBothWaysUntilTheSystemClockReturns) {
    const double start = WallClock::LocalSeconds(2026, 12, 31, 23, 59, 0);
    WallClock::Set(start);
    EXPECT_EQ(WallClock::NowText(), "2026-12-31T23:59:00");
    WallClock::Advance(90);
    // 90 seconds after 23:59:00 is 00:00:30, so this one step carries through minute, hour, day,
    // month and year.
    EXPECT_EQ(WallClock::NowText(), "2027-01-01T00:00:30");
    WallClock::Advance(-3600);
    EXPECT_DOUBLE_EQ(WallClock::Now(), start + 90 - 3600);
    WallClock::SetSource([] { return 42.0; });
    EXPECT_DOUBLE_EQ(WallClock::Now(), 42.0);
    // The clock is shared by the whole process, so a test that sets it must hand it back or later
    // tests would go on reading 42.
    WallClock::UseSystemClock();
    EXPECT_GT(WallClock::Now(), WallClock::LocalSeconds(2020, 1, 1));
}

}  // namespace
