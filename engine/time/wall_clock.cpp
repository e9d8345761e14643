/*
 * Tells local wall-clock time as seconds since 1970-01-01 00:00 on the local calendar, with no
 * zone offset, and converts it to and from text. A time set by hand wins over a plugged-in source,
 * which wins over the system clock; both overrides are shared by the whole process. The system
 * clock and parsed text go through the same date arithmetic, so their results can be compared
 * directly.
 */
#include "engine/time/wall_clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Built on first use, so a call made during static initialization finds it ready.
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

std::optional<double>& Manual() {
    static std::optional<double> manual;
    return manual;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 2024-03-01 gives era 5, yoe 24,
    // doy 0, doe 8766, and so day 19783.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil: 19783 gives doe 8766, and taking out its 6 leap days leaves 8760 / 365
// = 24, so 2024-03-01 comes back.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

double SystemLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const auto since = now.time_since_epoch();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // localtime_r yields whole seconds, so the fraction is added back; a negative one, possible if
    // to_time_t rounds up, counts as zero.
    const double fraction = std::chrono::duration<double>(since).count() -
                            static_cast<double>(std::chrono::system_clock::to_time_t(now));
    return WallClock::LocalSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec + (fraction > 0 ? fraction : 0));
}

// Reads exactly `digits` decimal digits at text[pos].
bool ReadNumber(std::string_view text, size_t pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

double WallClock::Now() {
    if (Manual()) return *Manual();
    if (Source()) return Source()();
    return SystemLocalNow();
}

void WallClock::Set(double localSeconds) { Manual() = localSeconds; }

// Pins the clock: Now() then stands still, ignoring any source, until the next Set, Advance or
// SetSource.
void WallClock::Advance(double seconds) { Manual() = Now() + seconds; }

// Dropping the manual time lets the new source take effect at once; an empty function brings back
// the system clock.
void WallClock::SetSource(std::function<double()> source) {
    Manual().reset();
    Source() = std::move(source);
}

double WallClock::LocalSeconds(int year, int month, int day, int hour, int minute, double second) {
    const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

std::string WallClock::FormatLocal(double localSeconds) {
    const double whole = std::floor(localSeconds);
    // Floor rather than truncation keeps the rest non-negative before 1970: -1 gives day -1 and
    // rest 86399, printed as 1969-12-31T23:59:59.
    long long days = static_cast<long long>(std::floor(whole / 86400.0));
    long long rest = static_cast<long long>(whole) - days * 86400;
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, rest / 3600, rest % 3600 / 60, rest % 60);
}

std::optional<double> WallClock::ParseLocal(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() < 19) return std::nullopt;
    if (!ReadNumber(text, 0, 4, y) || text[4] != '-' || !ReadNumber(text, 5, 2, mo) || text[7] != '-' ||
        !ReadNumber(text, 8, 2, d) || text[10] != 'T' || !ReadNumber(text, 11, 2, h) || text[13] != ':' ||
        !ReadNumber(text, 14, 2, mi) || text[16] != ':' || !ReadNumber(text, 17, 2, s)) {
        return std::nullopt;
    }
    double fraction = 0;
    // Only a dot with at least one digit may follow the seconds, so a zone suffix such as Z is
    // refused. For .25 the sum is 0.2 + 0.05.
    if (text.size() > 19) {
        if (text[19] != '.' || text.size() == 20) return std::nullopt;
        double scale = 0.1;
        for (size_t i = 20; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fraction += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    // The month is checked before DaysInMonth uses it. 2023-02-29 and a leap second of 60 are both
    // refused.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return LocalSeconds(y, mo, d, h, mi, s + fraction);
}

}  // namespace engine
