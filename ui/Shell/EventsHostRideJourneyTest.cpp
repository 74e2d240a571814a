// From the events page into the home's host-a-ride sheet: "Host a ride" hands the home a new
// draft, the sheet shows it, and closing the sheet drops the draft. Offscreen, grabbed in both
// looks.

#include "HomeFixture.h"

#include "desktop/DesktopShellModel.h"

#include <QQuickItem>

namespace tarvik::testing {
namespace {

using EventsHostRideJourney = HomeTest;

TEST_F(EventsHostRideJourney, HostARideOpensTheHomesSheetOnANewDraftAndClosingItDropsTheDraft)
{
    logic->shell()->select(DesktopSection::events);
    main->settle();
    for (const QString& warning : main->warnings)
        ADD_FAILURE() << warning.toStdString();
    auto* host = main->visibleItem("eventsHost");
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->isEnabled());
    main->click(host);
    main->settle();
    ASSERT_TRUE(logic->hostDraft().has_value());
    ASSERT_NE(main->visibleItem("hostRideSheet"), nullptr);
    EXPECT_EQ(main->text("hostRideTitle"), "Host a ride");
    EXPECT_NE(main->visibleItem("hostRidePage"), nullptr);
    grabBoth("host-sheet");
    main->click(main->visibleItem("hostRideClose"));
    main->settle();
    EXPECT_EQ(main->visibleItem("hostRideSheet"), nullptr);
    EXPECT_FALSE(logic->hostDraft().has_value());
}

} // namespace
} // namespace tarvik::testing
