/*
 * Checks the links built from bundles with filled, missing and empty settings.
 */
#include "diagnostics/VelmoraPublicLinks.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(VelmoraPublicLinksTest, LinksFromTheBundle)
{
    using Info = std::map<std::string, std::string>;
    // Both spellings of the site must give the same link; a doubled or lost slash would fail one
    // of the two rounds.
    for (const auto* site : {"https://tarvik.app", "https://tarvik.app/"}) {
        const Bundle bundle(Info {{"TarvikWebsiteURL", site}, {"TarvikSupportEmail", "help@tarvik.app"}});
        EXPECT_EQ(VelmoraPublicLinks::privacy(bundle), "https://tarvik.app/privacy/") << site;
        EXPECT_EQ(VelmoraPublicLinks::support(bundle), "https://tarvik.app/support/") << site;
        EXPECT_EQ(VelmoraPublicLinks::email(bundle), "mailto:help@tarvik.app");
    }
    // A missing key and an empty value must both mean no link, never a bare "/privacy/" or
    // "mailto:".
    for (const Info& info : {Info {}, Info {{"TarvikWebsiteURL", ""}, {"TarvikSupportEmail", ""}}}) {
        const Bundle bundle(info);
        EXPECT_EQ(VelmoraPublicLinks::privacy(bundle), std::nullopt);
        EXPECT_EQ(VelmoraPublicLinks::support(bundle), std::nullopt);
        EXPECT_EQ(VelmoraPublicLinks::email(bundle), std::nullopt);
    }
}

} // namespace
} // namespace tarvik
