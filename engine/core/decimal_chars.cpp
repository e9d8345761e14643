#include "engine/core/decimal_chars.h"

#include <fast_float/fast_float.h>

#include <cmath>

namespace engine {
namespace {

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    T parsed{};
    const fast_float::from_chars_result result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc()) return {result.ptr, result.ec};
    // The parser rounds an overflow to infinity where the standard reports it; "inf" written
    // out is a number like any other.
    const char* digits = first + (first != last && *first == '-' ? 1 : 0);
    const bool spelledInfinity = digits != last && (*digits == 'i' || *digits == 'I');
    if (std::isinf(parsed) && !spelledInfinity) return {result.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {result.ptr, std::errc()};
}

}  // namespace

std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace engine
