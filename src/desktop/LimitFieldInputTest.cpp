/*
 * Runs tables of texts through read() and apply() and compares each result with the expected
 * number or outcome.
 */
#include "desktop/LimitFieldInput.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

using Outcome = LimitFieldInput::Outcome;

TEST(LimitFieldInput, ReadsWholeNumbersOnly)
{
    // Outer blanks, a plus and leading zeros do not change the number. Both ends of the 64-bit
    // range read, while one above the largest gives none instead of wrapping round.
    const struct {
        const char* text;
        std::optional<std::int64_t> number;
    } cases[] = {
        {"240", 240},
        {"  240\t", 240},
        {"+240", 240},
        {"-5", -5},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"2 40", std::nullopt},
        {"240W", std::nullopt},
        {"24.0", std::nullopt},
        {"24,0", std::nullopt},
        {"+-3", std::nullopt},
        {"abc", std::nullopt},
    };
    // The quotes make blanks visible in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(LimitFieldInput::read(c.text), c.number) << '"' << c.text << '"';
}

TEST(LimitFieldInput, TheSameNumberKeepsTheTextAndAnythingElseIsOfferedOrRestored)
{
    // The field stands for 150 throughout. Numbers are compared, not texts, so "0150" is
    // unchanged, and 0 and -1 are offered because apply() checks no narrower range.
    const struct {
        const char* text;
        Outcome outcome;
    } cases[] = {
        {"150", Outcome::unchanged},
        {" +150 ", Outcome::unchanged},
        {"0150", Outcome::unchanged},
        {"151", Outcome::offer},
        {"0", Outcome::offer},
        {"-1", Outcome::offer},
        {"", Outcome::restore},
        {"fast", Outcome::restore},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitFieldInput::apply(c.text, 150), c.outcome) << '"' << c.text << '"';
}

} // namespace
} // namespace tarvik
