// From an event's sheet to the main window's link card: "Share" hands the desktop a mail of the
// invitation, and where no mail program opens it the window shows the address to copy; the card
// closes back to the sheet. Against the local backend, offscreen, grabbed in both looks.

// Before the journey fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Events/DesktopEventsLogic.h"
#include "JourneyFixture.h"
#include "account/client/DesktopLinkOpener.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalEvents.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTimeZone>

namespace tarvik::testing {
namespace {

using EventShareJourney = LocalBackendHomeTest;

TEST_F(EventShareJourney, AShareNoMailProgramOpensIsShownToCopy)
{
    auto& stored = local.get<localbackend::LocalEvents>();
    stored.setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc()); });
    stored.add({{"id", "shared"},
                {"title", "Harbour Loop"},
                {"kind", "group_ride"},
                {"startAt", json::isoDate(accounts.scheduler->now().addingSeconds(3 * 3600))},
                {"minutes", 45},
                {"routeId", DeskCourses::defaultRouteID},
                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u2"}, {"name", "Bo Lind"}}}}},
                {"visibility", "public"}});
    std::vector<QUrl> asked;
    DesktopLinkOpener::shared().setOpener([&asked](const QUrl& url) {
        asked.push_back(url);
        return false;
    });
    logic->shell()->select(DesktopSection::events);
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    auto* events = qobject_cast<DesktopEventsLogic*>(main->visibleItem("eventsPage")->findChild<QObject*>(QStringLiteral("eventsLogic")));
    ASSERT_NE(events, nullptr);
    events->open(QStringLiteral("shared"));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
    EXPECT_EQ(main->visibleItem("unopenedLink"), nullptr);
    main->click(main->visibleItem("eventSheetShare"));
    main->settle();

    ASSERT_EQ(asked.size(), 1u);
    const QUrl mail = asked.front();
    ASSERT_NE(main->visibleItem("unopenedLink"), nullptr);
    EXPECT_EQ(main->text("unopenedLinkAddress"), mail.toString(QUrl::FullyEncoded));
    grabBoth("unopened-link");
    main->click(main->visibleItem("unopenedLinkCopy"));
    main->settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mail.toString(QUrl::FullyEncoded));
    EXPECT_EQ(main->visibleItem("unopenedLinkCopy")->property("title").toString(), "Copied");
    main->click(main->visibleItem("unopenedLinkClose"));
    main->settle();
    EXPECT_EQ(main->visibleItem("unopenedLink"), nullptr);
    EXPECT_NE(main->visibleItem("eventSheet"), nullptr);
    DesktopLinkOpener::shared().resetOpener();
}

} // namespace
} // namespace tarvik::testing
