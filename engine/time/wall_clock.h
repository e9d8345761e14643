#pragma once
// The one wall-clock source of the game. Only the player profile reads it (the moment the
// game was left, and the lives earned while away); everything else runs on engine Time.
// Tests replace the source with a manual clock they can move forward and back.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    // Local civil time as seconds since 1970-01-01T00:00:00 local (fractions included).
    static double Now();
    // Text of Now() in the stored form, e.g. "2026-12-23T17:05:24".
    static std::string NowText() { return FormatLocal(Now()); }

    // Manual mode: the clock stands at localSeconds until moved again.
    static void Set(double localSeconds);
    // Moves the manual clock (negative: the device clock was set back). Starts manual mode
    // at the current system time when it was not on.
    static void Advance(double seconds);
    // Any other source (a platform's clock); nullptr returns to the system clock.
    static void SetSource(std::function<double()> source);
    static void UseSystemClock() { SetSource(nullptr); }

    // ISO 8601 local date and time without zone, "YYYY-MM-DDTHH:MM:SS".
    static std::string FormatLocal(double localSeconds);
    // Reads the form above (optionally with ".fff" fractions); nullopt for anything else.
    static std::optional<double> ParseLocal(std::string_view text);
    // Seconds of a local date and time, the inverse of FormatLocal.
    static double LocalSeconds(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
};

}  // namespace engine
