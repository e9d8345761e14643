// The one reader of fractional numbers behaves as std::from_chars does on desktop, so the
// browser build reads every config, level and script number the same way.
#include "engine/core/decimal_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Case {
    std::string text;
    std::errc error;
    size_t consumed;
    double value;  // when parsed
};

TEST(DecimalFromChars, ReadsLikeTheStandardGeneralFormat) {
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-2", std::errc(), 2, -2.0},
        {"2e-1", std::errc(), 4, 0.2},
        {".25", std::errc(), 3, 0.25},
        {"0.75x", std::errc(), 4, 0.75},  // stops at the first character that is not the number's
        {"1,5", std::errc(), 1, 1.0},     // the locale's comma is no decimal separator
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        double d = 7.0;
        const auto r = engine::DecimalFromChars(c.text.data(), c.text.data() + c.text.size(), d);
        EXPECT_EQ(r.ec, c.error) << c.text;
        if (c.error == std::errc()) {
            EXPECT_EQ(static_cast<size_t>(r.ptr - c.text.data()), c.consumed) << c.text;
            EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        } else {
            EXPECT_EQ(d, 7.0) << c.text << ": a refused number leaves the value alone";
        }
        if (c.error == std::errc::result_out_of_range) {
            EXPECT_EQ(static_cast<size_t>(r.ptr - c.text.data()), c.consumed) << c.text;
        }
    }
}

TEST(DecimalFromChars, FloatOverflowIsOutOfRangeButInfinityWrittenOutIsANumber) {
    const std::string big = "1e39", inf = "-inf";
    float f = 3.0f;
    EXPECT_EQ(engine::DecimalFromChars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(engine::DecimalFromChars(inf.data(), inf.data() + inf.size(), f).ec, std::errc());
    EXPECT_TRUE(std::isinf(f) && f < 0);
}

}  // namespace
