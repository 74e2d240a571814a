// The events section as the rider sees it: the empty page while nothing lies ahead (with the
// load's failure when it failed), the hero and the shelves of cards with their sign-up buttons,
// the kind filter, joining an open pen from a card, signing up and leaving against the local
// backend (with its refusals), the event sheet, and "Host a ride". The page alone in a window
// over the home's logic, offscreen, grabbed in both looks.

#include "DesktopEventsLogic.h"
#include "Home/HomeRideLayer.h"

// Before the page fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Testing/HomePageTest.h"
#include "desktop/DesktopShellModel.h"
#include "events/store/DeskEventLink.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "desktop/courses/DeskCourses.h"
#include "events/live/DeskSocialClient.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"
#include "ride/controller/ActiveRideController.h"
#include "events/store/DeskSocial.h"
#include "events/reminders/DeskEventReminderCenter.h"
#include "testing/dbus/DBusMockBus.h"

#include <QDateTime>
#include <QFontInfo>
#include <QTest>
#include <QPointer>
#include <QTimeZone>
#include <QSignalSpy>

namespace tarvik::testing {
namespace {

class DesktopEventsViewTest : public HomePageTest {
protected:
    void showEvents()
    {
        showPage("Tarvik.Events", "DesktopEventsView");
        main->settle();
        for (const QString& warning : main->warnings)
            ADD_FAILURE() << warning.toStdString();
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
        e.host = DeskEvent::Host::rider("Lena Voss", "LV");
        e.going = 12;
        e.isGoing = going;
        return e;
    }
    // The sign-up button of the event's card ("Going", "Sign up (off)"), or of its sheet.
    QString actionOf(const std::string& id, const char* within = "eventCard.") const
    {
        auto* item = actionItem(id, within);
        return item ? item->property("title").toString() + (item->isEnabled() ? "" : " (off)") : QString();
    }
    QQuickItem* actionItem(const std::string& id, const char* within = "eventCard.") const
    {
        auto* holder = main->visibleItem((within + (std::string(within) == "eventSheet" ? "" : id)).c_str());
        return holder ? holder->findChild<QQuickItem*>(QString::fromStdString("signUp." + id)) : nullptr;
    }
    // The launch's own due work first, so that moving the clock later runs only what follows.
    void runLaunch()
    {
        accounts.scheduler->runDue();
        model->setPhase(AppModelPhase::ready);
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
    EXPECT_EQ(main->visibleItem("eventsShelf.For you"), nullptr);
    EXPECT_EQ(main->visibleItem("eventsHero"), nullptr);
    EXPECT_NE(main->visibleItem("eventsShelf.Upcoming"), nullptr);
    EXPECT_EQ(main->visibleItem("eventCard.over"), nullptr);
    EXPECT_EQ(actionOf("pen"), "Join the pen");
    EXPECT_EQ(actionOf("tomorrow"), "Going");
    EXPECT_EQ(actionOf("open"), "Sign up");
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
    EXPECT_EQ(actionOf("soon"), "Going");
    // Ten minutes before its start the pen opens, and the card says so.
    accounts.scheduler->setNow(accounts.scheduler->now().addingSeconds(101));
    logic->social()->fill(events, {});
    main->settle();
    EXPECT_EQ(actionOf("soon"), "Join the pen");
}

// The cards made for a shelf: a shelf makes those in view, not one per event.
int madeCards(QQuickItem* under)
{
    int made = 0;
    for (QQuickItem* child : under->childItems())
        made += (child->objectName().startsWith(QStringLiteral("eventCard.")) ? 1 : 0) + madeCards(child);
    return made;
}

// Fifteen hundred rides ahead: "Upcoming" holds the soonest 200 and makes only the cards in view,
// and the clock running on leaves the cards as they are until one's pen opens.
TEST_F(DesktopEventsViewTest, AThousandsLongListMakesOnlyTheCardsInViewAndTicksLeaveThemBe)
{
    runLaunch();
    showEvents();
    std::vector<DeskEvent> many;
    for (int i = 0; i < 1500; ++i)
        many.push_back(event("e" + std::to_string(i), 605 + i * 600.0, i == 0));
    logic->social()->fill(many, {});
    main->settle();
    auto* upcoming = main->visibleItem("eventsCards.Upcoming");
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upcoming->property("count").toInt(), DesktopEventsLogic::upcomingCards);
    const int made = madeCards(upcoming);
    EXPECT_GT(made, 2);
    EXPECT_LT(made, 20);
    EXPECT_EQ(actionOf("e0"), "Going");

    auto* events = qobject_cast<DesktopEventsLogic*>(main->visibleItem("eventsPage")->findChild<QObject*>(QStringLiteral("eventsLogic")));
    ASSERT_NE(events, nullptr);
    QSignalSpy shelves(events, &DesktopEventsLogic::shelvesChanged);
    QPointer<QQuickItem> first = main->visibleItem("eventCard.e1");
    ASSERT_FALSE(first.isNull());
    for (int second = 0; second < 4; ++second) {
        accounts.scheduler->advance(1.0);
        main->settle();
    }
    EXPECT_EQ(shelves.count(), 0);
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(actionOf("e0"), "Going");
    // Ten minutes before the first start its pen opens, on its card, at the next tick.
    accounts.scheduler->advance(2.0);
    main->settle();
    EXPECT_EQ(shelves.count(), 1);
    EXPECT_EQ(actionOf("e0"), "Join the pen");

    // The last of the 200 at the shelf's end.
    upcoming = main->visibleItem("eventsCards.Upcoming");
    ASSERT_NE(upcoming, nullptr);
    upcoming->setProperty("contentX", upcoming->property("contentWidth").toDouble() - upcoming->width());
    main->settle();
    EXPECT_NE(main->visibleItem("eventCard.e199"), nullptr);
    EXPECT_EQ(main->visibleItem("eventCard.e200"), nullptr);
    EXPECT_LT(madeCards(upcoming), 20);
}

// The page over the real events calls of the local backend, answered in the same turn.
class DesktopEventsLiveViewTest : public DesktopEventsViewTest {
protected:
    void SetUp() override
    {
        // The rider's whole backend is the local one, so her session holds as time passes.
        local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
        auto client = testing_support::directClient(local);
        accounts.backend = client;
        DesktopEventsViewTest::SetUp();
        const VelmoraSession ana {"token", "ana", "ana@example.com"};
        logic->social()->setService(
            std::make_shared<const DeskSocialClient>(*client),
            [this, ana]() -> std::optional<VelmoraSession> { return signedIn ? std::optional(ana) : std::nullopt; },
            accounts.scheduler);
    }
    void add(const std::string& id, double startsIn, std::optional<int> spots = std::nullopt, Json host = {})
    {
        Json wire {{"id", id},
                   {"title", "Harbour Loop " + id},
                   {"kind", "group_ride"},
                   {"startAt", json::isoDate(accounts.scheduler->now().addingSeconds(startsIn))},
                   {"minutes", 45},
                   {"routeId", DeskCourses::defaultRouteID},
                   {"host", host.is_null() ? Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}} : host},
                   {"visibility", "public"},
                   {"description", "Easy first hour, then **tempo** to the harbour."}};
        if (spots)
            wire["spots"] = *spots;
        events().add(wire);
    }
    localbackend::LocalEvents& events() { return local.get<localbackend::LocalEvents>(); }
    bool signedUp(const std::string& id)
    {
        const Json& riders = (*events().find(id))["riders"];
        return std::find(riders.begin(), riders.end(), Json("ana")) != riders.end();
    }
    void load()
    {
        testing_support::await(logic->social()->refresh());
        main->settle();
    }
    void putsFail(const std::string& error)
    {
        localbackend::LocalFault fault;
        fault.status = 409;
        fault.body = Json {{"error", error}};
        local.fail("PUT", QStringLiteral("v1/events/{id}/going"), fault);
    }

    localbackend::LocalBackend local;
    bool signedIn = true;
};

TEST_F(DesktopEventsLiveViewTest, SigningUpShowsGoingAndLeavingGoesBackAndARefusalSaysWhy)
{
    add("open", 3 * 3600, 20);
    add("small", 4 * 3600, 1);
    events().signUp("small", "u2");
    showEvents();
    load();
    EXPECT_EQ(actionOf("open"), "Sign up");
    EXPECT_EQ(actionOf("small"), "Full (off)");

    main->click(actionItem("open"));
    main->settle();
    EXPECT_EQ(actionOf("open"), "Going");
    EXPECT_TRUE(signedUp("open"));
    EXPECT_NE(main->visibleItem("eventsShelf.Your rides"), nullptr);
    grabBoth("events-signed-up");

    // "Going" leaves at once, without a question.
    main->click(actionItem("open"));
    main->settle();
    EXPECT_EQ(actionOf("open"), "Sign up");
    EXPECT_FALSE(signedUp("open"));

    // Too late: the card goes back and the notice says why, then goes by itself.
    putsFail("started");
    main->click(actionItem("open"));
    main->settle();
    EXPECT_EQ(actionOf("open"), "Sign up");
    EXPECT_FALSE(signedUp("open"));
    ASSERT_NE(main->visibleItem("socialNotice"), nullptr);
    EXPECT_EQ(main->text("socialNoticeText"), "This ride has started.");
    grabBoth("events-refused");

    // Dismissed by hand (it also goes by itself: the lists' own test runs that clock).
    ASSERT_NE(main->visibleItem("socialNoticeDismiss"), nullptr);
    main->click(main->visibleItem("socialNoticeDismiss"));
    main->settle();
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr);
    EXPECT_EQ(actionOf("open"), "Sign up");
}

// A refusal that comes back while the page is away waits for it: its reason shows when the page
// comes back and goes 6 s after that, not 6 s after it came.
TEST_F(DesktopEventsLiveViewTest, ARefusalThatCameWhileThePageWasAwayShowsItsFullTimeOnReturn)
{
    add("open", 3 * 3600, 20);
    showEvents();
    load();
    main = std::make_unique<ViewWindow>();

    putsFail("started");
    auto refused = logic->social()->toggleGoing("open");
    ASSERT_TRUE(refused.has_value());
    testing_support::await(std::move(*refused));
    ASSERT_EQ(logic->social()->noticeText(), QStringLiteral("This ride has started."));
    accounts.scheduler->advance(DeskSocial::noticeSeconds * 3);

    showEvents();
    ASSERT_NE(main->visibleItem("socialNotice"), nullptr);
    EXPECT_EQ(main->text("socialNoticeText"), "This ride has started.");
    EXPECT_EQ(actionOf("open"), "Sign up");
    accounts.scheduler->advance(DeskSocial::noticeSeconds - 0.5);
    main->settle();
    EXPECT_EQ(logic->social()->noticeText(), QStringLiteral("This ride has started."));
    accounts.scheduler->advance(1);
    main->settle();
    EXPECT_TRUE(logic->social()->noticeText().isEmpty());
}

// A full ride's button is off, and resting the pointer on it says why.
TEST_F(DesktopEventsLiveViewTest, AFullRidesButtonSaysWhyUnderThePointer)
{
    add("small", 4 * 3600, 1);
    events().signUp("small", "u2");
    showEvents();
    load();
    ASSERT_EQ(actionOf("small"), "Full (off)");
    QQuickItem* full = actionItem("small");
    QObject* tip = nullptr;
    for (QObject* child : full->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    tip->setProperty("delay", 0);
    const QPoint centre = full->mapToScene(QPointF(full->width() / 2, full->height() / 2)).toPoint();
    QTest::mouseMove(main->window(), centre - QPoint(2, 0));
    QTest::mouseMove(main->window(), centre);
    main->settle();
    EXPECT_TRUE(tip->property("visible").toBool()) << "no tip over the disabled button";
    EXPECT_EQ(tip->property("text").toString(), "All 1 spots are taken.");
    grabBoth("events-full-tip");
}

// Every ride the rider signs up for stands in "Your rides", a third one too; and the page holds
// still under the pointer while the shelf above grows and shrinks.
TEST_F(DesktopEventsLiveViewTest, EveryRideSignedUpForIsInYourRidesAndThePageHoldsStill)
{
    add("a", 3 * 3600);
    add("b", 5 * 3600);
    add("c", 7 * 3600);
    add("d", 27 * 3600);
    showPage("Tarvik.Events", "DesktopEventsView", {1100, 330});
    main->settle();
    load();
    const auto inShelf = [this](const char* shelf, const std::string& id) {
        return QmlViewHost::itemIn(main->visibleItem((std::string("eventsShelf.") + shelf).c_str()), ("eventCard." + id).c_str());
    };
    const auto button = [&](const char* shelf, const std::string& id) {
        return QmlViewHost::itemIn(inShelf(shelf, id), ("signUp." + id).c_str());
    };
    auto* scroll = main->visibleItem("eventsScroll");
    ASSERT_NE(scroll, nullptr);
    // Scrolled down to the upcoming rides, the rider signs up for three and leaves one.
    for (const char* id : {"a", "b", "c"}) {
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        main->settle();
        ASSERT_GT(scroll->property("contentY").toReal(), 40) << "the page scrolls";
        QQuickItem* pressed = button("Upcoming", id);
        ASSERT_NE(pressed, nullptr) << id;
        const QPointF before = pressed->mapToScene({0, 0});
        main->click(pressed);
        main->settle();
        ASSERT_NE(button("Upcoming", id), nullptr) << id;
        EXPECT_NEAR(button("Upcoming", id)->mapToScene({0, 0}).y(), before.y(), 1.0) << "the card clicked stays under the pointer: " << id;
        EXPECT_EQ(actionOf(id), "Going");
    }
    for (const char* id : {"a", "b", "c"})
        EXPECT_NE(inShelf("Your rides", id), nullptr) << id << " is one of the rider's rides";
    grabBoth("events-three-rides");

    const QPointF before = button("Upcoming", "b")->mapToScene({0, 0});
    main->click(button("Upcoming", "b"));
    main->settle();
    EXPECT_EQ(inShelf("Your rides", "b"), nullptr);
    EXPECT_NE(inShelf("Your rides", "c"), nullptr);
    ASSERT_NE(button("Upcoming", "b"), nullptr);
    EXPECT_NEAR(button("Upcoming", "b")->mapToScene({0, 0}).y(), before.y(), 1.0) << "leaving holds the page still too";
}

// A row scrolled along keeps its place when a sign-up changes the lists: the card pressed stays
// under the pointer.
TEST_F(DesktopEventsLiveViewTest, AShelfScrolledAlongKeepsItsPlaceOnASignUp)
{
    for (int i = 0; i < 6; ++i)
        add("r" + std::to_string(i), (3 + i) * 3600);
    showPage("Tarvik.Events", "DesktopEventsView", {900, 500});
    main->settle();
    load();
    QQuickItem* row = main->visibleItem("eventsCards.Upcoming");
    ASSERT_NE(row, nullptr);
    row->setProperty("contentX", row->property("contentWidth").toReal() + row->property("rightMargin").toReal() - row->width());
    main->settle();
    const auto card = [this] { return QmlViewHost::itemIn(main->visibleItem("eventsShelf.Upcoming"), "eventCard.r5"); };
    ASSERT_NE(card(), nullptr);
    const QPointF before = card()->mapToScene({0, 0});
    ASSERT_LT(before.x() + card()->width(), 901) << "the last card is in view";
    main->click(QmlViewHost::itemIn(card(), "signUp.r5"));
    main->settle();
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(QmlViewHost::itemIn(card(), "signUp.r5")->property("title").toString(), "Going");
    EXPECT_NEAR(card()->mapToScene({0, 0}).x(), before.x(), 1.0) << "the row stands where the rider scrolled it";
    EXPECT_NEAR(card()->mapToScene({0, 0}).y(), before.y(), 1.0);
}

// A ride the rider's club plans stands among the events, and its "Sign up" signs the rider up for
// it as for any other ride; "Going" takes the rider off again.
TEST_F(DesktopEventsLiveViewTest, AClubsOwnRideIsSignedUpForAndLeftFromItsCard)
{
    const Json ride {{"id", "club-spin"},
                     {"title", "Harbour Evening Spin"},
                     {"kind", "group_ride"},
                     {"startAt", json::isoDate(accounts.scheduler->now().addingSeconds(3 * 3600))},
                     {"minutes", 60},
                     {"routeId", DeskCourses::defaultRouteID},
                     {"visibility", "club"},
                     {"riders", Json::array({"c-lena"})}};
    local.get<localbackend::LocalClubs>().add(
        {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", "member"}}, Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}}})}, {"events", Json::array({ride})}});
    events().setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc()); });
    const auto clubRiders = [this] { return (*local.get<localbackend::LocalClubs>().find("harbour"))["events"][0]["riders"]; };
    showEvents();
    load();
    ASSERT_EQ(actionOf("club-spin"), "Sign up");

    main->click(actionItem("club-spin"));
    main->settle();
    EXPECT_EQ(actionOf("club-spin"), "Going");
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr) << main->text("socialNoticeText").toStdString();
    EXPECT_EQ(clubRiders(), Json::array({"c-lena", "ana"}));

    main->click(actionItem("club-spin"));
    main->settle();
    EXPECT_EQ(actionOf("club-spin"), "Sign up");
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr) << main->text("socialNoticeText").toStdString();
    EXPECT_EQ(clubRiders(), Json::array({"c-lena"}));
}

// Signing up from a card twelve minutes before the ride, when its reminder time has passed: the
// desktop's notification service shows the reminder at once.
TEST_F(DesktopEventsLiveViewTest, SigningUpInTheLastQuarterOfAnHourRemindsAtOnce)
{
    TARVIK_SKIP_WITHOUT_DBUS_MOCK();
    DBusMockBus session("events-reminder-session");
    ASSERT_TRUE(session.isUp());
    ASSERT_TRUE(session.startMock(DBusMockBus::Role::session, {"--template", "notification_daemon"}, DeskEventReminderCenter::service));
    DeskEventReminderCenter centre(session.connection(), accounts.scheduler);
    DeskEventReminderCenter::setShared(&centre);
    const auto notified = [&] { return session.methodCalls(DeskEventReminderCenter::service, DeskEventReminderCenter::path, QStringLiteral("Notify")); };
    add("soon", 12 * 60);
    showEvents();
    load();
    ASSERT_EQ(actionOf("soon"), "Sign up");
    main->click(actionItem("soon"));
    main->settle();
    EXPECT_EQ(actionOf("soon"), "Going");
    const bool shown = DBusMockBus::waitUntil([&] { return !notified().empty(); });
    DeskEventReminderCenter::setShared(nullptr);
    ASSERT_TRUE(shown) << "no reminder";
    const QVariantList call = notified().front();
    EXPECT_EQ(call[3].toString().toStdString(), "Harbour Loop soon");
    EXPECT_TRUE(call[4].toString().endsWith(QStringLiteral("."))) << call[4].toString().toStdString();
    EXPECT_TRUE(call[4].toString().contains(QStringLiteral("The pen opens at "))) << call[4].toString().toStdString();
}

TEST_F(DesktopEventsLiveViewTest, ACardOpensItsSheetWhereTheRiderSignsUpAndSeesWhoGoes)
{
    add("open", 3 * 3600, 20);
    events().signUp("open", "u2");
    showEvents();
    load();
    ASSERT_NE(main->visibleItem("eventCard.open"), nullptr);
    main->click(main->visibleItem("eventCard.open")->findChild<QQuickItem*>(QStringLiteral("eventOpen")));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
    EXPECT_EQ(main->text("eventSheetTitle"), "Harbour Loop open");
    // The details scroll under the platform's automatic indicator.
    QObject* indicator = main->visibleItem("eventSheetDetails")->findChild<QObject*>("eventSheetDetailsScrollBar");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->property("policy").toInt(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(main->text("eventSheetHostName"), "Lena Voss");
    EXPECT_TRUE(main->text("eventSheetWhen").startsWith("Today · ")) << main->text("eventSheetWhen").toStdString();
    EXPECT_EQ(main->text("eventSheetLength"), "45 min");
    EXPECT_EQ(main->text("eventSheetCountdown"), "3:00:00");
    // The countdown in the app's own mono face, bold 22, whose digits keep their width.
    const QFont countdown = main->visibleItem("eventSheetCountdown")->property("font").value<QFont>();
    EXPECT_EQ(QFontInfo(countdown).family(), "Geist Mono");
    EXPECT_TRUE(countdown.bold());
    EXPECT_EQ(countdown.pixelSize() > 0 ? countdown.pixelSize() : qRound(countdown.pointSizeF()), 22);
    // The host's words can be selected, to copy a pace or a link from them.
    QQuickItem* about = main->visibleItem("eventSheetAbout");
    ASSERT_NE(about, nullptr);
    const QPoint word = about->mapToScene(QPointF(12, 8)).toPoint();
    QTest::mouseDClick(main->host.window.get(), Qt::LeftButton, Qt::NoModifier, word);
    main->settle();
    EXPECT_FALSE(about->property("selectedText").toString().isEmpty()) << "a double click selects a word";
    EXPECT_EQ(main->text("eventSheetGoingLine"), "1 going");
    EXPECT_TRUE(main->text("eventSheetStatus").startsWith("The pen opens at "));
    EXPECT_NE(main->visibleItem("eventSheetAbout"), nullptr);
    EXPECT_EQ(main->visibleItem("eventSheetGoing"), nullptr);
    EXPECT_EQ(actionOf("open", "eventSheet"), "Sign up");
    grabBoth("event-sheet");

    main->click(actionItem("open", "eventSheet"));
    main->settle();
    EXPECT_TRUE(signedUp("open"));
    EXPECT_NE(main->visibleItem("eventSheetGoing"), nullptr);
    EXPECT_EQ(actionOf("open", "eventSheet"), "Going");
    EXPECT_TRUE(main->text("eventSheetStatus").startsWith("You're in. The pen opens at "));

    // The people going, the rider first.
    main->click(main->visibleItem("eventSheetTab.people"));
    main->settle();
    const auto names = main->items("eventSheetPersonName");
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.front()->property("text").toString(), "You");
    grabBoth("event-sheet-people");

    // Ten minutes before the start the pen opens in the sheet too.
    accounts.scheduler->setNow(accounts.scheduler->now().addingSeconds(3 * 3600 - 300));
    logic->social()->fill(logic->social()->home().upcoming, {});
    main->settle();
    EXPECT_EQ(actionOf("open", "eventSheet"), "Join the pen");
    main->click(main->visibleItem("eventSheetClose"));
    main->settle();
    EXPECT_EQ(main->visibleItem("eventSheet"), nullptr);
    EXPECT_NE(main->visibleItem("eventsPage"), nullptr);

    // Escape closes a sheet the moment a click on its card opened it, wherever the keyboard
    // was before.
    main->visibleItem("eventsPage")->forceActiveFocus();
    main->click(main->visibleItem("eventCard.open")->findChild<QQuickItem*>(QStringLiteral("eventOpen")));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_EQ(main->visibleItem("eventSheet"), nullptr);
}

// A description far longer than a host can write (a million brackets from a hostile server) opens
// cut to the host's limit, and the open sheet keeps still while its countdown runs: only the
// countdown follows the clock.
TEST_F(DesktopEventsLiveViewTest, AHugeDescriptionOpensCutAndTheSheetKeepsStillWhileItsCountdownRuns)
{
    add("long", 3 * 3600);
    (*events().find("long"))["description"] = std::string(1'000'000, '[');
    runLaunch();
    showEvents();
    load();
    ASSERT_NE(main->visibleItem("eventCard.long"), nullptr);
    main->click(main->visibleItem("eventCard.long")->findChild<QQuickItem*>(QStringLiteral("eventOpen")));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
    auto* about = main->visibleItem("eventSheetAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->property("marked").toString().count(QLatin1Char('[')), 2000);
    EXPECT_EQ(main->text("eventSheetCountdown"), "3:00:00");

    auto* logic = qobject_cast<DesktopEventsLogic*>(main->visibleItem("eventsPage")->findChild<QObject*>(QStringLiteral("eventsLogic")));
    ASSERT_NE(logic, nullptr);
    QSignalSpy sheets(logic, &DesktopEventsLogic::sheetChanged);
    QSignalSpy abouts(about, SIGNAL(textChanged()));
    QStringList countdowns;
    for (int second = 0; second < 3; ++second) {
        accounts.scheduler->advance(1.0);
        main->settle();
        countdowns << main->text("eventSheetCountdown");
    }
    EXPECT_EQ(countdowns, (QStringList {"2:59:59", "2:59:58", "2:59:57"}));
    EXPECT_EQ(sheets.count(), 0);
    EXPECT_EQ(abouts.count(), 0);
}

// A link to a ride the lists do not hold yet (hosted after they loaded) is asked of the backend
// before its sheet opens; a request that fails says why on the gone card, one the backend refuses
// is simply gone.
TEST_F(DesktopEventsLiveViewTest, ALinkedRideTheListsDoNotHoldIsAskedForBeforeItsSheetOpens)
{
    showEvents();
    load();
    add("far", 3 * 86400);
    add("broken", 4 * 86400);
    ASSERT_FALSE(logic->social()->event("far")) << "the lists were read before the ride was hosted";
    localbackend::LocalFault drop;
    drop.drop = true;
    local.fail("GET", QStringLiteral("v1/events/broken"), drop);
    const auto follow = [this](const char* id) {
        DeskEventLink::shared().setPending(std::string(id));
        // The page asks the backend, then opens the sheet and lets the link go.
        for (int turn = 0; turn < 2000 && DeskEventLink::shared().pending(); ++turn)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        main->settle();
        EXPECT_FALSE(DeskEventLink::shared().pending()) << id;
        EXPECT_NE(main->visibleItem("eventSheet"), nullptr) << id;
    };

    follow("far");
    EXPECT_EQ(main->text("eventSheetTitle"), QStringLiteral("Harbour Loop far"));
    EXPECT_EQ(main->visibleItem("eventSheetGoneTitle"), nullptr);
    main->click(main->visibleItem("eventSheetClose"));
    main->settle();

    follow("broken");
    EXPECT_EQ(main->text("eventSheetGoneTitle"), "Couldn't open this ride");
    EXPECT_FALSE(main->text("eventSheetGoneMessage").isEmpty());
    EXPECT_EQ(main->text("eventSheetGoneMessage"), QString::fromStdString(logic->social()->linkedError().value_or("")));
    main->click(main->visibleItem("eventSheetGoneClose"));
    main->settle();

    follow("no-such-ride");
    EXPECT_EQ(main->text("eventSheetGoneTitle"), "This ride is gone");
    EXPECT_EQ(main->text("eventSheetGoneMessage"), "The host cancelled it, or it's no longer shared with you.");
    DeskEventLink::shared().setPending(std::nullopt);
}

TEST_F(DesktopEventsLiveViewTest, ARideThatIsGoneShowsAGoneCardThatCloses)
{
    showEvents();
    load();
    auto* events = main->visibleItem("eventsPage")->findChild<QObject*>(QStringLiteral("eventsLogic"));
    ASSERT_NE(events, nullptr);
    QMetaObject::invokeMethod(events, "open", Q_ARG(QString, QStringLiteral("no-such-ride")));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
    EXPECT_EQ(main->text("eventSheetGoneTitle"), "This ride is gone");
    EXPECT_EQ(main->text("eventSheetGoneMessage"), "The host cancelled it, or it's no longer shared with you.");
    main->click(main->visibleItem("eventSheetGoneClose"));
    main->settle();
    EXPECT_EQ(main->visibleItem("eventSheet"), nullptr);
}

TEST_F(DesktopEventsLiveViewTest, TheHeroAndTheSuggestedAndFeaturedShelvesFollowTheFilter)
{
    add("club", 5 * 3600, std::nullopt, Json {{"kind", "club"}, {"club", Json {{"id", "c1"}, {"name", "Harbour CC"}, {"color", 255}}}});
    add("ours", 26 * 3600, std::nullopt, Json {{"kind", "tarvik"}});
    showEvents();
    load();
    DeskClubOverview harbour;
    harbour.club.id = "c1";
    harbour.club.name = "Harbour CC";
    logic->social()->fill(logic->social()->home().upcoming, {harbour});
    DeskEvent special = event("special", 2 * 3600, false);
    special.title = "Tour of the Isles";
    special.isSpecial = true;
    special.blurb = "Three stages, one weekend.";
    logic->social()->setSpecial(special);
    main->settle();
    ASSERT_NE(main->visibleItem("eventsHero"), nullptr);
    EXPECT_EQ(main->text("eventsHeroTitle"), "Tour of the Isles");
    EXPECT_NE(main->visibleItem("eventsShelf.For you"), nullptr);
    EXPECT_NE(main->visibleItem("eventsShelf.Featured"), nullptr);
    EXPECT_NE(main->visibleItem("eventsShelf.Upcoming"), nullptr);
    EXPECT_EQ(main->visibleItem("eventsShelf.Your rides"), nullptr);
    grabBoth("events-hero");
    // The hero and its picture are cut to its 16 pt corners: its corner shows the page behind.
    {
        QQuickItem* face = main->visibleItem("eventsHero");
        const QImage shot = main->host.window->grabWindow();
        const auto at = [&](QPointF point) { return shot.pixelColor(face->mapToScene(point).toPoint()); };
        const QColor page = at({face->width() / 2, -4});
        const auto sameColor = [](const QColor& a, const QColor& b, int tolerance) {
            return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
                   std::abs(a.blue() - b.blue()) <= tolerance;
        };
        for (const QPointF corner : {QPointF(1, 1), QPointF(face->width() - 2, 1), QPointF(1, face->height() - 2),
                                     QPointF(face->width() - 2, face->height() - 2)})
            EXPECT_TRUE(sameColor(at(corner), page, 10)) << corner.x() << ", " << corner.y() << ": " << at(corner).name().toStdString();
        EXPECT_FALSE(sameColor(at({20, 20}), page, 10)) << "the hero itself";
    }
    // The hero's sign-up button is drawn in the dark look in either appearance.
    const auto buttonFace = [this](bool dark) {
        main->host.dark(dark);
        QQuickItem* button = main->visibleItem("eventsHeroSignUp");
        const QPointF at = button->mapToScene(QPointF(button->width() / 2, 4));
        const QColor face = main->host.window->grabWindow().pixelColor(at.toPoint());
        main->host.dark(false);
        return face;
    };
    ASSERT_NE(main->visibleItem("eventsHeroSignUp"), nullptr);
    EXPECT_EQ(buttonFace(false).name(), buttonFace(true).name());

    // The hero opens its sheet.
    main->click(main->visibleItem("eventsHeroOpen"));
    main->settle();
    EXPECT_EQ(main->text("eventSheetTitle"), "Tour of the Isles");
    main->click(main->visibleItem("eventSheetClose"));
    main->settle();

    // "Races": the hero and every shelf go; back to "All" they come again.
    main->click(main->visibleItem("eventsFilter.race"));
    main->settle();
    EXPECT_EQ(main->visibleItem("eventsHero"), nullptr);
    EXPECT_EQ(main->visibleItem("eventsShelf.Featured"), nullptr);
    main->click(main->visibleItem("eventsFilter.all"));
    main->settle();
    EXPECT_NE(main->visibleItem("eventsHero"), nullptr);
}

TEST_F(DesktopEventsLiveViewTest, HostARideHandsANewDraftToTheHomeAndIsOffWhileSignedOut)
{
    add("open", 3 * 3600);
    showEvents();
    load();
    auto* host = main->visibleItem("eventsHost");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isEnabled());
    main->click(host);
    main->settle();
    ASSERT_TRUE(logic->hostDraft().has_value());
    EXPECT_EQ(logic->hostDraft()->kind, DeskEvent::Kind::groupRide);
    EXPECT_EQ(logic->hostDraft()->minutes, 60);
    EXPECT_GE(logic->hostDraft()->start.secondsSince(accounts.scheduler->now()), 7200);
    // The home shows its host-a-ride sheet for the draft (the shell's EventsHostRideJourney).
    logic->closeHostDraft();

    signedIn = false;
    logic->social()->accountDidChange();
    main->settle();
    EXPECT_EQ(main->text("emptySignIn"), "Sign in to see your clubs and events.");
    ASSERT_NE(main->visibleItem("eventsHost"), nullptr);
    EXPECT_FALSE(main->visibleItem("eventsHost")->isEnabled());
    EXPECT_TRUE(main->visibleItem("eventsCalendar")->isEnabled());
}

} // namespace
} // namespace tarvik::testing
