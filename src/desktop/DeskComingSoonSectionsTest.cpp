#include "desktop/DeskComingSoonSections.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskComingSoonSectionsTest, TheBuildsValueNamesTheClosedSocialSections)
{
    using S = DesktopSection;
    const struct {
        std::optional<std::string> named;
        std::set<DesktopSection> closed;
    } cases[] = {
        {std::nullopt, {S::clubs}}, // the key left out: clubs, as shipped
        {"", {}},                   // an empty value opens both
        {"clubs", {S::clubs}},
        {"events,clubs", {S::events, S::clubs}},
        {" events , clubs ", {S::events, S::clubs}},
        {"library,editor,calendar,nonsense", {}}, // only the social sections close
        {",,clubs,", {S::clubs}},
        {"Clubs", {}}, // screen names are lower case
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeskComingSoonSections::sections(c.named), c.closed) << c.named.value_or("<none>");
}

TEST(DeskComingSoonSectionsTest, ItemsAreTheClubsOwnForClubsAndTheEventsForEveryOtherSection)
{
    const auto clubs = DeskComingSoonSections::items(DesktopSection::clubs);
    ASSERT_EQ(clubs.size(), 3u);
    EXPECT_EQ(clubs[0].title, "Start or join a club");
    for (const DesktopSection other : {DesktopSection::library, DesktopSection::events, DesktopSection::settings}) {
        const auto items = DeskComingSoonSections::items(other);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].title, "Group rides");
        EXPECT_EQ(items[2].icon, "flag");
    }
    // "riders" heads one row of each; the titles keep the ids apart.
    EXPECT_NE(clubs[2].id(), DeskComingSoonSections::items(DesktopSection::events)[0].id());
}

} // namespace
} // namespace tarvik
