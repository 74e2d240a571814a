// How long ago, in the named words the "Last synced" and "Synced" lines use.

#include "integrations/pages/NamedRelativeTime.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

namespace tarvik {
namespace {

TEST(NamedRelativeTimeTest, NamedWordsWhereEnglishHasThemAndFullUnitsOtherwise)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    const Date now(800000000);
    const struct {
        double secondsAgo;
        const char* text;
    } cases[] = {
        {0, "now"},
        {5 * 60, "5 minutes ago"},
        {3 * 3600 + 59, "3 hours ago"},
        {86400 + 7200, "yesterday"},
        {3 * 86400, "3 days ago"},
        {8 * 86400, "last week"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamedRelativeTime::text(now.addingSeconds(-c.secondsAgo), now), c.text) << c.secondsAgo;
}

} // namespace
} // namespace tarvik
