// From the clubs page into a club ride: the rider going to a ride whose pen has opened joins it
// from the overview's lead card, and the main window shows the ride; while her trainer does not
// connect, "Cancel" takes her back. Offscreen, grabbed in both looks.

#include "ClosedSections.h"
#include "HomeFixture.h"

#include "Home/HomeRideLayer.h"
#include "desktop/DesktopShellModel.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "events/DeskClubOverview.h"
#include "events/store/DeskSocial.h"

#include <QQuickItem>

namespace tarvik::testing {
namespace {

class ClubRidePenJourney : public HomeTest {
protected:
    // The clubs page itself, as a build that opens clubs has it.
    ClosedSections openSections {""};

    DeskEvent ride(const std::string& id, const std::string& title, double startsIn) const
    {
        DeskEvent e;
        e.id = id;
        e.title = title;
        e.kind = DeskEvent::Kind::groupRide;
        e.startsAt = accounts.scheduler->now().addingSeconds(startsIn);
        e.minutes = 60;
        e.routeID = "ec-slovenia-2026-mozjanca";
        e.going = 4;
        e.isGoing = true;
        return e;
    }

    // Lets the deferred deletions of what went run, as the event loop would.
    void settleDeletions()
    {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            main->settle();
        }
    }

    // Harbour's next ride starts in two minutes and the rider is going; the later one is days off.
    void fillHarbour()
    {
        DeskClub harbour {"harbour", "Harbour Riders", std::nullopt, 0x2F7DE1, "Tallinn", std::nullopt, 2, DeskClubRole::owner, "HRBR-2345", {}, std::nullopt};
        logic->social()->fill({}, {DeskClubOverview::of(harbour,
                                                        {{"me", "Ana Berg", "AB", DeskClubRole::owner, std::nullopt},
                                                         {"lena", "Lena Voss", "LV", DeskClubRole::admin, std::nullopt}},
                                                        {ride("next", "Harbour Evening Spin", 120), ride("later", "Thursday Tempo", 50 * 3600)},
                                                        accounts.scheduler->now())});
        main->settle();
    }
};

TEST_F(ClubRidePenJourney, AClubRideWhosePenIsOpenIsJoinedFromTheClubsPage)
{
    logic->shell()->select(DesktopSection::clubs);
    main->settle();
    for (const QString& warning : main->warnings)
        ADD_FAILURE() << warning.toStdString();
    ASSERT_NE(main->visibleItem("clubsPage"), nullptr);
    fillHarbour();
    ASSERT_NE(main->visibleItem("clubLead.next"), nullptr);
    ASSERT_NE(main->visibleItem("signUp.later"), nullptr);
    EXPECT_NE(main->visibleItem("signUp.later")->property("title").toString(), "Join the pen") << "the later ride's pen is not open";
    ASSERT_NE(main->visibleItem("signUp.next"), nullptr);
    EXPECT_EQ(main->visibleItem("signUp.next")->property("title").toString(), "Join the pen");
    grabBoth("clubs-pen");
    main->click(main->visibleItem("signUp.next"));
    main->settle();
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    ASSERT_TRUE(logic->shell()->eventRide().event().has_value());
    EXPECT_EQ(logic->shell()->eventRide().event()->id, "next");
}

// The rider's trainer is paired but does not connect: the pen says so, and "Cancel" takes her back
// to the clubs page without a QML error as the ride screen goes (the window's warnings fail the
// test); joined again, the pen gets a new ride screen.
TEST_F(ClubRidePenJourney, CancellingThePensConnectionScreenGoesBackQuietly)
{
    LocalRememberedDevicesRepository(accounts.environments.settings).rememberDetected("T1", "Kickr", {DeviceType::trainer});
    logic->shell()->select(DesktopSection::clubs);
    main->settle();
    fillHarbour();
    ASSERT_NE(main->visibleItem("signUp.next"), nullptr);
    main->click(main->visibleItem("signUp.next"));
    main->settle();
    ASSERT_NE(main->visibleItem("rideConnectionView"), nullptr);
    main->click(main->visibleItem("rideCancelButton"));
    settleDeletions();
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());
    EXPECT_EQ(main->visibleItem("rideExecutionView"), nullptr);
    ASSERT_NE(main->visibleItem("clubsPage"), nullptr);

    main->click(main->visibleItem("signUp.next"));
    settleDeletions();
    EXPECT_NE(main->visibleItem("rideConnectionView"), nullptr);
}

} // namespace
} // namespace tarvik::testing
