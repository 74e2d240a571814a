// The Help page's rows from the build's links, and the short form of a web address.

#include "desktop/DeskHelpRows.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Kind = DeskHelpRows::Row::Kind;

TEST(DeskHelpRowsTest, TheRowsFollowTheBuildsLinksInTheirOrder)
{
    const Bundle bundle({{"TarvikWebsiteURL", "https://tarvik.example/"}, {"TarvikSupportEmail", "help@tarvik.example"}});
    const std::vector<DeskHelpRows::Row> expected {
        {Kind::link, "tarvik Help", "tarvik.example/support", "https://tarvik.example/support/"},
        {Kind::feedback, "Submit Feedback\u2026", "", ""},
        {Kind::link, "Email tarvik", "help@tarvik.example", "mailto:help@tarvik.example"},
        {Kind::link, "Privacy Policy", "tarvik.example/privacy", "https://tarvik.example/privacy/"},
    };
    EXPECT_EQ(DeskHelpRows::rows(bundle), expected);

    // A build without the links still offers feedback, and no dead link.
    const auto bare = DeskHelpRows::rows(Bundle());
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].kind, Kind::feedback);
}

TEST(DeskHelpRowsTest, AnAddressShowsAsItsHostAndTrimmedPath)
{
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"https://tarvik.example/privacy/", "tarvik.example/privacy"},
        {"https://tarvik.example/a/b//", "tarvik.example/a/b"},
        {"https://tarvik.example/", "tarvik.example"},
        {"https://tarvik.example", "tarvik.example"},
        {"/support/", "/support"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeskHelpRows::display(c.url), c.shown) << c.url;
}

} // namespace
} // namespace tarvik
