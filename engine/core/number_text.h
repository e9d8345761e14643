#pragma once
// Numbers written by hand in text files (the designers' configs), read in one place with their
// allowed range; fractions through DecimalFromChars, which reads them alike on every platform.
#include <string>
#include <string_view>

namespace engine {

// Each answers the reason `text` is refused, or an empty string after setting `out`.
// A whole number: decimal digits with an optional sign, within [min, max].
std::string ReadWholeNumber(std::string_view text, long long min, long long max, long long& out);
// A decimal number ("1.2", "-3", "2e-1"), finite and within [min, max]; "nan" and "inf" are
// refused.
std::string ReadDecimalNumber(std::string_view text, double min, double max, double& out);

}  // namespace engine
