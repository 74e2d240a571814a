// Event reminders: which are due and what they say, and the store's reminders fired at their
// times in virtual time against the local backend.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/DeskEventFormat.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskEventReminders.h"
#include "events/store/DeskReminderSchedule.h"
#include "events/store/DeskSocial.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalEvents.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;

// 2023-11-14T22:13:20Z.
constexpr double noon = 1'700'000'000;

DeskEvent going(const std::string& id, double startsIn, DeskEvent::Kind kind = DeskEvent::Kind::groupRide, bool isGoing = true)
{
    DeskEvent e;
    e.id = id;
    e.title = "Ride " + id;
    e.kind = kind;
    e.isGoing = isGoing;
    e.startsAt = Date::fromUnix(noon + startsIn);
    return e;
}

std::vector<std::string> ids(const std::vector<DeskEventReminder>& reminders)
{
    std::vector<std::string> out;
    for (const auto& r : reminders)
        out.push_back(r.eventID);
    return out;
}

TEST(DeskEventReminders, OnlyRidesTheRiderGoesToWithTheirTimeStillAheadInStartOrder)
{
    const Date now = Date::fromUnix(noon);
    const auto due = DeskEventReminders::due({going("late", 3600), going("soon", 901), going("now", 900),
                                              going("race", 3600, DeskEvent::Kind::race), going("not", 3600, DeskEvent::Kind::groupRide, false),
                                              going("wo", 2000, DeskEvent::Kind::workoutTogether), going("soon", 5000),
                                              going("tie", 3600)},
                                             now);
    EXPECT_EQ(ids(due), (std::vector<std::string> {"soon", "wo", "late", "tie"}));
    EXPECT_DOUBLE_EQ(due[0].fireAt.secondsSince(now), 1.0);
    const DeskEvent late = going("late", 3600);
    EXPECT_EQ(due[2].title, "Ride late");
    EXPECT_EQ(due[2].body, "Starts at " + DeskEventFormat::time(late.startsAt).toStdString() + ". The pen opens at " +
                               DeskEventFormat::time(late.startsAt.addingSeconds(-600)).toStdString() + ".");
}

// A ride signed up for in its last quarter of an hour is reminded at once until it starts; its
// body says whether the pen is open already.
TEST(DeskEventReminders, ASignUpInTheLastQuarterOfAnHourIsRemindedAtOnce)
{
    const Date now = Date::fromUnix(noon);
    const auto penAt = [](const DeskEvent& e) { return DeskEventFormat::time(e.startsAt.addingSeconds(-600)).toStdString(); };
    const auto startAt = [](const DeskEvent& e) { return DeskEventFormat::time(e.startsAt).toStdString(); };
    const struct {
        DeskEvent event;
        bool reminded;
        bool penOpen;
    } cases[] = {
        {going("in14", 14 * 60), true, false},
        {going("in15", 900), true, false},
        {going("in11", 660, DeskEvent::Kind::workoutTogether), true, false},
        {going("in10", 600), true, true},
        {going("in1", 60), true, true},
        {going("later", 901), false, false},                                  // its reminder is still to come
        {going("started", 0), false, false},                                  // under way
        {going("race", 300, DeskEvent::Kind::race), false, false},            // races have none
        {going("not", 300, DeskEvent::Kind::groupRide, false), false, false}, // not signed up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.id);
        const auto reminder = DeskEventReminders::atOnce(c.event, now);
        ASSERT_EQ(reminder.has_value(), c.reminded);
        if (!reminder)
            continue;
        EXPECT_EQ(reminder->eventID, c.event.id);
        EXPECT_EQ(reminder->fireAt, now);
        EXPECT_EQ(reminder->title, c.event.title);
        EXPECT_EQ(reminder->body, c.penOpen ? "Starts at " + startAt(c.event) + ". The pen is open now."
                                            : "Starts at " + startAt(c.event) + ". The pen opens at " + penAt(c.event) + ".");
        // The list of reminders to come never holds it: a later sync cannot show it again.
        EXPECT_TRUE(DeskEventReminders::due({c.event}, now).empty());
    }
}

class DeskEventRemindersLiveTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        ana = sessionFor("ana@example.com");
        social.setService(
            std::make_shared<const DeskSocialClient>(*client), [this] { return std::optional(ana); }, scheduler);
    }
    void add(const std::string& id, double startsIn, bool going = true)
    {
        auto& events = backend->get<localbackend::LocalEvents>();
        events.add({{"id", id}, {"title", "Ride " + id}, {"kind", "group_ride"}, {"startAt", json::isoDate(Date::fromUnix(noon + startsIn))}, {"minutes", 60}, {"routeId", "harbour-loop"}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}});
        if (going)
            events.signUp(id, ana.userID);
    }

    VelmoraSession ana;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date::fromUnix(noon));
    DeskSocial social;
};

TEST_F(DeskEventRemindersLiveTest, TheStoresRemindersFireAtTheirTimesAndALeftRideNever)
{
    add("first", 1800);
    add("second", 3600);
    add("left", 2400);
    await(social.refresh());
    DeskReminderSchedule schedule(scheduler);
    std::vector<std::pair<std::string, double>> fired;
    QObject::connect(&schedule, &DeskReminderSchedule::fired, [&](const DeskEventReminder& r) {
        fired.emplace_back(r.eventID, scheduler->now().unixSeconds() - noon);
    });
    schedule.sync(social.reminders());
    ASSERT_EQ(schedule.pending().size(), 3u);

    // The rider leaves one: its reminder goes with the next sync.
    auto leaving = social.toggleGoing("left");
    ASSERT_TRUE(leaving.has_value());
    schedule.sync(social.reminders());
    await(std::move(*leaving));

    scheduler->advance(899);
    EXPECT_TRUE(fired.empty());
    scheduler->advance(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (std::pair<std::string, double>("first", 900)));
    scheduler->advance(3600);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], (std::pair<std::string, double>("second", 2700)));
    EXPECT_TRUE(schedule.pending().empty());
    // None after the start of the rides, and none for a preview store.
    EXPECT_TRUE(social.reminders().empty());
    DeskSocial preview;
    preview.setPreview(scheduler);
    preview.fill({going("p", 99999)}, {});
    EXPECT_TRUE(preview.reminders().empty());
}

// The reminders to come hold a ride only while its quarter of an hour before the start lies ahead:
// signing up 12 minutes before it gives none to come (the reminder centre shows that one at once,
// `atOnce`), 16 minutes before gives one a minute later.
TEST_F(DeskEventRemindersLiveTest, ASignUpInsideTheLastQuarterOfAnHourGetsNoReminderToCome)
{
    add("soon", 12 * 60, false);
    add("later", 16 * 60, false);
    await(social.refresh());
    DeskReminderSchedule schedule(scheduler);
    std::vector<std::pair<std::string, double>> fired;
    QObject::connect(&schedule, &DeskReminderSchedule::fired, [&](const DeskEventReminder& r) {
        fired.emplace_back(r.eventID, scheduler->now().unixSeconds() - noon);
    });
    for (const char* id : {"soon", "later"}) {
        auto signingUp = social.toggleGoing(id);
        ASSERT_TRUE(signingUp.has_value()) << id;
        await(std::move(*signingUp));
        schedule.sync(social.reminders());
    }
    ASSERT_EQ(schedule.pending().size(), 1u);
    scheduler->advance(12 * 60);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (std::pair<std::string, double>("later", 60)));
}

} // namespace
} // namespace tarvik
