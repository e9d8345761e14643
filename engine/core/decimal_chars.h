#pragma once
// Decimal numbers read from text the same way on every platform: std::from_chars for float and
// double is missing from some standard libraries (the browser build's among them), so every
// reader of a fractional number goes through here. Same contract as std::from_chars in its
// general format: no leading '+', no white space, the locale's decimal separator ignored; a
// number too large for the type gives result_out_of_range and leaves `value` as it was.
#include <charconv>

namespace engine {

std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value);
std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value);

}  // namespace engine
