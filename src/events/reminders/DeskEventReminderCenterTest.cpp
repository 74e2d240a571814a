/*
 * Runs the reminder centre against a mocked notification service on a private session bus, with a
 * virtual clock deciding when reminders fall due. The first fixture feeds the centre hand-made
 * lists, the second takes them from a store signed in to the local backend, and the last test has
 * no bus at all. Bus answers arrive through the Qt event loop, so a test waits for a visible
 * effect, or turns the loop before it checks that nothing happened. Advancing the scheduler moves
 * the reminders' time but does not deliver bus messages.
 */
#include "events/reminders/DeskEventReminderCenter.h"

#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalEvents.h"

#include "events/DeskEventFormat.h"
#include "events/store/DeskEventLink.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "testing/dbus/DBusMockBus.h"
#include "events/reminders/testing/DeskEventReminderCenterInternals.h"

#include <QDBusMessage>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// 12:00 UTC exactly: 43,200 seconds past a whole number of days. The offsets in the tests count
// from here.
const Date noon = Date::fromUnix(1'781'006'400);

// `inSeconds` is when the reminder fires, counted from noon, not when the ride starts; a negative
// value is already past. The body is fixed text and does not follow the offset.
DeskEventReminder reminder(const std::string& id, double inSeconds, const std::string& title = "Tuesday group ride")
{
    return {id, noon.addingSeconds(inSeconds), title, "Starts at 19:00. The pen opens at 18:50."};
}

// The desktop's notification service as python-dbusmock's template plays it, on a session bus of
// the test's own; the reminders' clock is virtual.
class DeskEventReminderCenterTest : public ::testing::Test {
protected:
    // The mock must own the service name before the centre is built, so that the first
    // capabilities call finds it.
    void SetUp() override
    {
        testApplication();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        session = std::make_unique<testing::DBusMockBus>("reminders-session");
        ASSERT_TRUE(session->isUp());
        ASSERT_TRUE(session->startMock(testing::DBusMockBus::Role::session, {"--template", "notification_daemon"},
                                       DeskEventReminderCenter::service));
        centre = std::make_unique<DeskEventReminderCenter>(session->connection(), scheduler);
        // The link holder is shared by the whole process, so an event left pending by another test
        // would show up here.
        DeskEventLink::shared().setPending(std::nullopt);
    }

    // One entry per Notify call, holding its arguments in the order show() appends them: the title
    // is at index 3, the body at 4 and the actions at 5.
    std::vector<QVariantList> notified() const
    {
        return session->methodCalls(DeskEventReminderCenter::service, DeskEventReminderCenter::path, QStringLiteral("Notify"));
    }

    // Syncs and waits for the service's answer.
    void syncAndWait(std::vector<DeskEventReminder> reminders)
    {
        // Copied before the move, because the wait below compares against it. The comparison is
        // between vectors, so order counts as well as content.
        const auto expected = reminders;
        centre->sync(std::move(reminders));
        ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return centre->pending() == expected; }));
    }

    // Needs watchShown() first, or `shownIDs` stays empty and the wait cannot succeed. It is met
    // by `count` or more, so tests that need an exact number check it separately.
    bool waitForShown(std::size_t count)
    {
        return testing::DBusMockBus::waitUntil([&] { return shownIDs.size() >= count && notified().size() >= count; });
    }

    void watchShown()
    {
        QObject::connect(centre.get(), &DeskEventReminderCenter::shown, [this](const QString& id) { shownIDs.push_back(id.toStdString()); });
    }

    // The same object is the centre's clock and its timer, so one advance() moves both together.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(noon);
    // Declared before `centre` and so destroyed after it: the bus outlives the object that uses
    // its connection.
    std::unique_ptr<testing::DBusMockBus> session;
    std::unique_ptr<DeskEventReminderCenter> centre;
    std::vector<std::string> shownIDs;
};

TEST_F(DeskEventReminderCenterTest, EachReminderIsShownAtItsTimeWithItsTitleAndBody)
{
    watchShown();
    syncAndWait({reminder("kk-tue", 900), reminder("fri", 2700, "Friday Social Ride")});
    EXPECT_EQ(DeskEventReminderCenterInternals::pendingIdentifiers(*centre), (std::vector<std::string> {"event-reminder:kk-tue", "event-reminder:fri"}));
    // One second short of the first reminder's 900.
    scheduler->advance(899);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notified().empty());
    scheduler->advance(1);
    ASSERT_TRUE(waitForShown(1));
    const QVariantList first = notified().front();
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0].toString(), "tarvik");
    EXPECT_EQ(first[3].toString(), "Tuesday group ride");
    EXPECT_EQ(first[4].toString(), "Starts at 19:00. The pen opens at 18:50.");
    EXPECT_EQ(first[5].toStringList(), (QStringList {"default", "Open"}));
    // A reminder leaves the pending list when it fires, so only Friday's is left.
    EXPECT_EQ(DeskEventReminderCenterInternals::pendingIdentifiers(*centre), (std::vector<std::string> {"event-reminder:fri"}));
    // 900 + 1800 = 2700, the exact time of the second reminder.
    scheduler->advance(1800);
    ASSERT_TRUE(waitForShown(2));
    EXPECT_EQ(notified()[1][3].toString(), "Friday Social Ride");
    EXPECT_TRUE(centre->pending().empty());
}

TEST_F(DeskEventReminderCenterTest, ADueOrPastReminderWaitsASecondAndANewListReplacesTheOld)
{
    watchShown();
    syncAndWait({reminder("soon", 0.5), reminder("past", -30), reminder("left", 600), reminder("moved", 1200)});
    // The rider left one ride and another moved and was renamed.
    syncAndWait({reminder("soon", 0.5), reminder("past", -30), reminder("moved", 1800, "Moved ride")});
    // At 0.9 s the time of "soon" (0.5) has passed and "past" is long due, yet both are held until
    // a full second after the sync.
    scheduler->advance(0.9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notified().empty()) << "nothing before a second has passed";
    scheduler->advance(0.1);
    ASSERT_TRUE(waitForShown(2));
    // Now 3601 s, beyond 600 and 1200 from the replaced list as well as the new 1800. Just three
    // reminders in all shows that the old entries were dropped, not merely delayed.
    scheduler->advance(3600);
    ASSERT_TRUE(waitForShown(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownIDs, (std::vector<std::string> {"soon", "past", "moved"}));
    EXPECT_EQ(notified()[2][3].toString(), "Moved ride");
    // An empty list leaves nothing pending.
    syncAndWait({reminder("later", 7200)});
    // The list before this one was not empty, so the wait ends only once the empty list has really
    // been applied.
    syncAndWait({});
    EXPECT_TRUE(DeskEventReminderCenterInternals::pendingIdentifiers(*centre).empty());
}

// Each rider's reminders are that rider's: Ana's wait while Ben is open (his show), and the one
// that fell due meanwhile comes when she opens again, once; one whose ride started meanwhile
// does not come at all, and one still ahead comes at its time.
TEST_F(DeskEventReminderCenterTest, ARiderReminderDueWhileAnotherRiderIsOpenComesWhenSheOpensAgainOnce)
{
    watchShown();
    // Only for the rider who is open: pending() shows that rider's schedule, while a list for
    // anyone else goes to the waiting map and would not appear here.
    const auto syncFor = [&](const std::string& rider, std::vector<DeskEventReminder> reminders) {
        const auto expected = reminders;
        centre->sync(rider, std::move(reminders));
        ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return centre->pending() == expected; }));
    };
    // Ana's rides start 15 min after each reminder: at 16:40, 20:00 and 2:15:00 from now.
    const std::vector<DeskEventReminder> anas {reminder("ana-gone", 100), reminder("ana-spin", 300), reminder("ana-later", 7200)};
    // Must come before the sync, since a list for a rider who is not open is put aside instead of
    // scheduled.
    centre->open("ana");
    syncFor("ana", anas);
    centre->open("ben");
    EXPECT_TRUE(centre->pending().empty());
    syncFor("ben", {reminder("ben-tempo", 1000)});
    // Ana's list coming in while she is not open (her lists refreshing) waits for her too.
    centre->sync("ana", anas);
    // At 1000 s Ben's reminder is due. Ana's at 100 and 300 have passed too, but hers are not in
    // the schedule and stay silent.
    scheduler->advance(1000);
    ASSERT_TRUE(waitForShown(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownIDs, (std::vector<std::string> {"ben-tempo"}));

    // Ana opens as her first ride starts: the spin's reminder comes at once, the first's not.
    centre->open("ana");
    // At 1000 s the window of "ana-gone" (100 + 900 = 1000) has just closed, as the comparison is
    // strict, while that of "ana-spin" (300 + 900 = 1200) is still open.
    ASSERT_TRUE(waitForShown(2));
    EXPECT_EQ(shownIDs, (std::vector<std::string> {"ben-tempo", "ana-spin"}));
    EXPECT_EQ(notified().back()[3].toString(), "Tuesday group ride");
    EXPECT_EQ(centre->pending(), (std::vector<DeskEventReminder> {reminder("ana-later", 7200)}));
    // Once: away and back, nothing more; the later one comes at its time.
    centre->close("ana");
    // Opening took Ana's waiting list out of the map, and close() puts back only what is still
    // scheduled. The spin is in neither, so it cannot show twice.
    centre->open("ana");
    // 1000 + 6199 = 7199, one second before "ana-later".
    scheduler->advance(6199);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownIDs.size(), 2u);
    scheduler->advance(1);
    ASSERT_TRUE(waitForShown(3));
    EXPECT_EQ(shownIDs.back(), "ana-later");
}

TEST_F(DeskEventReminderCenterTest, ChoosingAReminderOpensItsEvent)
{
    watchShown();
    std::vector<std::string> opened;
    QObject::connect(centre.get(), &DeskEventReminderCenter::openRequested, [&](const QString& id) { opened.push_back(id.toStdString()); });
    // No store takes part here: the centre finds the event from the number the service gave the
    // notification, not from any list.
    syncAndWait({reminder("gone-from-lists", 900)});
    scheduler->advance(900);
    // The centre records the notification's number just before it emits `shown`, so after this
    // wait number 1 is known to it.
    ASSERT_TRUE(waitForShown(1));
    // Makes the mock emit the signal a desktop sends on a click. The signature "us" (unsigned
    // number, string) has to match the centre's slot.
    const auto invoke = [&](uint id, const QString& action) {
        const QDBusMessage reply = session->mockCall(DeskEventReminderCenter::service, DeskEventReminderCenter::path, QStringLiteral("EmitSignal"),
                                                     {DeskEventReminderCenter::service, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                                                      QVariantList {QVariant::fromValue(id), action}});
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    };
    // The template numbers its first notification 1; another number or action is not ours.
    invoke(9, QStringLiteral("default"));
    invoke(1, QStringLiteral("other"));
    invoke(1, QStringLiteral("default"));
    // The bus keeps one sender's signals in order, so once the third has opened the event the
    // first two have been handled. The exact list below then proves they opened nothing.
    ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return !opened.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string> {"gone-from-lists"}));
    EXPECT_EQ(DeskEventLink::shared().pending(), "gone-from-lists");
    DeskEventLink::shared().setPending(std::nullopt);
}

TEST_F(DeskEventReminderCenterTest, WithoutTheServiceASyncLeavesThePendingRemindersAsTheyWere)
{
    syncAndWait({reminder("kept", 900)});
    session->stop();
    // An empty list would clear the schedule if it were applied, so "kept" surviving shows that
    // the sync was dropped.
    centre->sync({});
    QCoreApplication::processEvents();
    // There is no effect to wait for when nothing should happen, so the loop is turned a number of
    // times to let a late answer come in.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(DeskEventReminderCenterInternals::pendingIdentifiers(*centre), (std::vector<std::string> {"event-reminder:kept"}));
}

// A sign-up against the local backend: the centre finds the service and takes the store's
// reminders as they now stand; a preview store asks nothing.
class DeskEventReminderSignUpTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // The base comes first: the backend and client used further down belong to it.
        VelmoraBackendTest::SetUp();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        bus = std::make_unique<testing::DBusMockBus>("reminders-signup-session");
        ASSERT_TRUE(bus->isUp());
        ASSERT_TRUE(bus->startMock(testing::DBusMockBus::Role::session, {"--template", "notification_daemon"}, DeskEventReminderCenter::service));
        ana = sessionFor("ana@example.com");
        auto& events = backend->get<localbackend::LocalEvents>();
        // The backend reads the same virtual clock as the store and the centre, so all three agree
        // on how far off a ride is.
        events.setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(scheduler->now().unixSeconds()), QTimeZone::utc()); });
        events.add({{"id", "tue"}, {"title", "Tuesday group ride"}, {"kind", "group_ride"}, {"startAt", json::isoDate(noon.addingSeconds(3600))}, {"minutes", 60}, {"routeId", "ostrel-crit-drovna"}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}});
        // The session is handed over as a function, so the store asks for it instead of keeping
        // the value given here.
        social.setService(
            std::make_shared<const DeskSocialClient>(*client), [this] { return std::optional(ana); }, scheduler);
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(noon);
    std::unique_ptr<testing::DBusMockBus> bus;
    VelmoraSession ana;
    DeskSocial social;
};

TEST_F(DeskEventReminderSignUpTest, ASignUpBringsTheRemindersInStepAndAPreviewAsksNothing)
{
    DeskEventReminderCenter centre(bus->connection(), scheduler);
    // Brings the backend's events into the store; the sign-up below finds its ride there by id.
    testing_support::await(social.refresh());
    ASSERT_TRUE(social.event("tue").has_value());
    auto signing = social.toggleGoing("tue");
    ASSERT_TRUE(signing.has_value());
    // Called before the sign-up is awaited. The centre reads the store's reminders when the
    // service answers, not at this call.
    centre.askOnSignUp(social);
    testing_support::await(std::move(*signing));
    ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return !centre.pending().empty(); }));
    EXPECT_EQ(DeskEventReminderCenterInternals::pendingIdentifiers(centre), (std::vector<std::string> {"event-reminder:tue"}));
    EXPECT_EQ(centre.pending()[0].fireAt, noon.addingSeconds(3600 - 900)) << "a quarter of an hour before the start";

    DeskSocial preview;
    preview.setPreview(scheduler);
    preview.load();
    // The centre returns before it makes any bus call. Had it synced the preview store, that
    // store's list would have replaced the one holding "tue".
    centre.askOnSignUp(preview);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(DeskEventReminderCenterInternals::pendingIdentifiers(centre), (std::vector<std::string> {"event-reminder:tue"}));
}

// Signing up ten minutes before a ride, when its reminder time has passed: the reminder shows at
// once, with the pen open, and only once, whatever syncs follow.
TEST_F(DeskEventReminderSignUpTest, ASignUpInTheLastQuarterOfAnHourIsRemindedAtOnce)
{
    auto& events = backend->get<localbackend::LocalEvents>();
    // Starts at 600 s, so its reminder time is 600 - 900 = -300, five minutes before the test's
    // present.
    events.add({{"id", "soon"}, {"title", "Lunch spin"}, {"kind", "group_ride"}, {"startAt", json::isoDate(noon.addingSeconds(600))}, {"minutes", 45}, {"routeId", "ostrel-crit-drovna"}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}});
    DeskEventReminderCenter centre(bus->connection(), scheduler);
    const auto notified = [&] { return bus->methodCalls(DeskEventReminderCenter::service, DeskEventReminderCenter::path, QStringLiteral("Notify")); };
    int shown = 0;
    // Adds one only for "soon", so a reminder for another event would not be counted.
    QObject::connect(&centre, &DeskEventReminderCenter::shown, [&shown](const QString& id) { shown += id == QStringLiteral("soon"); });
    testing_support::await(social.refresh());
    ASSERT_TRUE(social.event("soon").has_value());
    auto signing = social.toggleGoing("soon");
    ASSERT_TRUE(signing.has_value());
    // The id is what brings the immediate reminder; without it the call only syncs the store's
    // list.
    centre.askOnSignUp(social, "soon");
    testing_support::await(std::move(*signing));
    ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return shown == 1 && !notified().empty(); }));
    const QVariantList call = notified().back();
    EXPECT_EQ(call[3].toString().toStdString(), "Lunch spin");
    // The time is built with the app's own formatter, so the check does not depend on the
    // machine's time zone or clock style.
    EXPECT_EQ(call[4].toString().toStdString(), "Starts at " + DeskEventFormat::time(noon.addingSeconds(600)).toStdString() + ". The pen is open now.");
    EXPECT_TRUE(centre.pending().empty()) << "nothing more to come for it";

    // The home's syncs as the lists change, and time passing: no second reminder.
    testing_support::await(social.refresh());
    centre.sync(social.reminders());
    // Now 300 s, still before the start at 600, so a second reminder would not be held back by the
    // ride having begun.
    scheduler->advance(300);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Checked on both sides: one signal from the centre, and one call received by the service.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(notified().size(), 1u);
}

// A plain test without the fixture, so it needs no mock service. A connection name that was never
// opened counts as not connected, and sync() then returns before it makes a call.
TEST(DeskEventReminderCenterOffline, WithoutABusNothingIsScheduledAndNothingFails)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(noon);
    DeskEventReminderCenter centre(QDBusConnection(QStringLiteral("no-such-bus")), scheduler);
    centre.sync({reminder("a", 900)});
    QCoreApplication::processEvents();
    EXPECT_TRUE(centre.pending().empty());
    // Besides the empty list, no timer was left on the scheduler.
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

} // namespace
} // namespace tarvik
