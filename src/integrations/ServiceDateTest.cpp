/*
 * Runs serviceDate() over a table of texts and compares each result with what json::parseIsoDate()
 * gives for the plain whole second.
 */
#include "integrations/ServiceDate.h"

#include "foundation/Json.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ServiceDate, ReadsTheWholeSecondOfAnISODateWithOrWithoutAFraction)
{
    // The offset row lands here as well: 11:13:00.5 at +02:00 is 09:13:00.5 UTC, and dropping the
    // half second leaves 09:13:00.
    const Date nine = json::parseIsoDate("2026-05-09T09:13:00Z");
    const struct {
        const char* text;
        std::optional<Date> expected;
    } cases[] = {
        {"2026-05-09T09:13:00Z", nine},
        {"2026-05-09T09:13:00.123Z", nine},
        // Nine nines stay in the same second: the fraction never rounds up.
        {"2026-05-09T09:13:00.999999999Z", nine},
        {"2026-05-09T11:13:00.5+02:00", nine},
        {"2026-05-09T09:13:00.Z", std::nullopt},
        {"2026-05-09T09:13:00.5", std::nullopt},
        {"2026-05-09", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the failing text, since all rows share one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(serviceDate(std::string(c.text)), c.expected);
    }
    EXPECT_EQ(serviceDate(std::nullopt), std::nullopt);
}

} // namespace
} // namespace tarvik
