/*
 * Checks the wording of elapsed times against a table that runs from the future to years back.
 */
#include "RelativeTimeText.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RelativeTimeText, WordsTheLargestWholeUnit)
{
    const Date now(800000000);
    const struct {
        double ago;
        const char* text;
    } cases[] = {
        {-30, "now"},
        {0, "now"},
        {45, "45 seconds ago"},
        {60, "1 minute ago"},
        {150, "2 minutes ago"},
        {7200, "2 hours ago"},
        {86400 * 1.5, "yesterday"},
        {86400 * 3, "3 days ago"},
        {86400 * 8, "last week"},
        {86400 * 40, "last month"},
        {86400 * 800, "2 years ago"},
    };
    // 150 s gives floor(150 / 60) = 2 minutes and 800 days floor(800 / 365) = 2 years.
    for (const auto& c : cases)
        EXPECT_EQ(relativeTimeText(now.addingSeconds(-c.ago), now), QString::fromLatin1(c.text)) << c.ago;
}

} // namespace
} // namespace tarvik
