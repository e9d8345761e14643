/*
 * Both readers take the same steps: drop one leading plus, parse, refuse text not consumed to its
 * last character, then check the range. The result is written only on success, so the caller's
 * previous value survives a refusal.
 */
#include "engine/core/number_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/decimal_chars.h"

namespace engine {

std::string ReadWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    std::string_view digits = text;
    // from_chars takes a minus only; a plus is ours to take, but never before a minus.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Overflow is let through here because from_chars still consumes all the digits:
    // "99999999999999999999" is reported below as outside the range, while "12x" stops at the x
    // and is refused as no number.
    if (digits.empty() || end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        return fmt::format("\"{}\" is not a whole number", text);
    }
    // On overflow value is still 0, which may lie within the limits, so the error must be tested
    // as well.
    if (error == std::errc::result_out_of_range || value < min || value > max) {
        return fmt::format("{} is outside the allowed {} to {}", text, min, max);
    }
    out = value;
    return {};
}

std::string ReadDecimalNumber(std::string_view text, double min, double max, double& out) {
    std::string_view digits = text;
    // from_chars takes a minus only; a plus is ours to take, but never before a minus.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = DecimalFromChars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        return fmt::format("\"{}\" is not a number", text);
    }
    // Must precede the range test, which NaN would pass because both comparisons are false.
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        return fmt::format("{} is not a finite number", text);
    if (value < min || value > max) return fmt::format("{} is outside the allowed {} to {}", text, min, max);
    out = value;
    return {};
}

}  // namespace engine
