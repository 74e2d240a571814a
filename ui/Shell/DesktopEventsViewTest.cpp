// The events section as the rider sees it: the empty page while nothing lies ahead (with the
// load's failure when it failed), the shelves of cards with their sign-up controls, the kind
// filter, and joining an open pen from a card. Offscreen, grabbed in both looks.

#include "HomeRideLayer.h"

#include "HomeFixture.h"
#include "desktop/courses/DeskCourses.h"
#include "ride/controller/ActiveRideController.h"
#include "stubs/events/DeskSocial.h"

namespace tarvik::testing {
namespace {

class DesktopEventsViewTest : public HomeTest {
protected:
    void showEvents()
    {
        logic->shell()->select(DesktopSection::events);
        main->settle();
        for (const QString& warning : main->warnings)
            ADD_FAILURE() << warning.toStdString();
        ASSERT_EQ(logic->shell()->section(), DesktopSection::events);
        ASSERT_NE(main->visibleItem("eventsPage"), nullptr);
    }
    DeskEvent event(const std::string& id, double startsIn, bool going) const
    {
        DeskEvent e;
        e.id = id;
        e.title = "Harbour Loop " + id;
        e.kind = DeskEvent::Kind::groupRide;
        e.startsAt = accounts.scheduler->now().addingSeconds(startsIn);
        e.minutes = 45;
        e.routeID = DeskCourses::defaultRouteID;
        e.host = {DeskEventHost::Kind::rider, "u9", "Lena Voss"};
        e.going = 12;
        e.isGoing = going;
        return e;
    }
    QString actionOf(const std::string& id) const
    {
        auto* card = main->visibleItem(("eventCard." + id).c_str());
        if (!card)
            return {};
        for (auto* item : card->findChildren<QQuickItem*>(QStringLiteral("eventAction")))
            return item->property("title").toString() + (item->isEnabled() ? "" : " (off)");
        return {};
    }
    QQuickItem* actionItem(const std::string& id) const
    {
        auto* card = main->visibleItem(("eventCard." + id).c_str());
        return card ? card->findChild<QQuickItem*>(QStringLiteral("eventAction")) : nullptr;
    }
    void grabBoth(const QString& name)
    {
        for (const char* choice : {"light", "dark"}) {
            main->appearanceSettings().setChoice(QString::fromLatin1(choice));
            main->settle();
            main->saveImage(name + "-" + choice + ".png");
        }
        main->appearanceSettings().setChoice(QStringLiteral("light"));
        main->settle();
    }

};

TEST_F(DesktopEventsViewTest, ALoadThatFailsShowsWhyOnTheEmptyPageAndAnEmptyLoadSaysNothingIsPlanned)
{
    // The test rider's backend is not configured, so the first load fails.
    showEvents();
    ASSERT_NE(main->visibleItem("eventsEmpty"), nullptr);
    EXPECT_EQ(main->text("emptyTitle"), "Nothing planned");
    EXPECT_FALSE(logic->social()->loadErrorText().isEmpty());
    EXPECT_EQ(main->text("emptyMessage"), logic->social()->loadErrorText());
    EXPECT_EQ(main->visibleItem("comingSoonPage"), nullptr);
    grabBoth("events-failed");

    // A load that goes through with nothing ahead: the page's own message.
    logic->social()->fill({}, {});
    main->settle();
    EXPECT_EQ(main->text("emptyMessage"), "Rides you, your friends and your clubs host show up here.");
    grabBoth("events-empty");
}

TEST_F(DesktopEventsViewTest, TheRidersEventsStandOnShelvesAndAnOpenPenIsJoinedFromItsCard)
{
    showEvents();
    // Signed up with the pen open, signed up for tomorrow, not signed up, and one that is over.
    logic->social()->fill({event("pen", 120, true), event("tomorrow", 26 * 3600, true), event("open", 3 * 3600, false),
                           event("over", -3600, true)},
                          {});
    main->settle();
    ASSERT_EQ(main->visibleItem("eventsEmpty"), nullptr);
    EXPECT_NE(main->visibleItem("eventsShelf.Your rides"), nullptr);
    EXPECT_NE(main->visibleItem("eventsShelf.Upcoming"), nullptr);
    EXPECT_EQ(main->visibleItem("eventCard.over"), nullptr);
    EXPECT_EQ(actionOf("pen"), "Join the pen");
    EXPECT_EQ(actionOf("tomorrow"), "Going (off)");
    EXPECT_EQ(actionOf("open"), "Sign up (off)");
    QStringList days;
    for (auto* item : main->items("eventsDay"))
        if (item->isVisible())
            days << item->property("text").toString();
    EXPECT_EQ(days.size(), 2);
    EXPECT_EQ(days.value(1), "Tomorrow");
    grabBoth("events-shelves");

    // "Races" matches nothing: the header stays, no shelves, no empty page.
    main->click(main->visibleItem("eventsFilter.race"));
    main->settle();
    EXPECT_EQ(main->visibleItem("eventsShelf.Upcoming"), nullptr);
    EXPECT_EQ(main->visibleItem("eventsEmpty"), nullptr);
    ASSERT_NE(main->visibleItem("eventsFilter.all"), nullptr);
    main->click(main->visibleItem("eventsFilter.all"));
    main->settle();

    // The pen of the first opens: its ride opens in the ride layer, riding that event.
    main->click(actionItem("pen"));
    main->settle();
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    ASSERT_TRUE(logic->shell()->eventRide().event().has_value());
    EXPECT_EQ(logic->shell()->eventRide().event()->id, "pen");
}

TEST_F(DesktopEventsViewTest, AStartedGroupRideIsJoinedWhileItsEndIsAheadAndAPenOpensAsTimePasses)
{
    showEvents();
    const std::vector<DeskEvent> events {event("started", -600, true), event("soon", 700, true)};
    logic->social()->fill(events, {});
    main->settle();
    EXPECT_EQ(actionOf("started"), "Join the ride");
    EXPECT_EQ(actionOf("soon"), "Going (off)");
    // Ten minutes before its start the pen opens, and the card says so.
    accounts.scheduler->setNow(accounts.scheduler->now().addingSeconds(101));
    logic->social()->fill(events, {});
    main->settle();
    EXPECT_EQ(actionOf("soon"), "Join the pen");
}

} // namespace
} // namespace tarvik::testing
