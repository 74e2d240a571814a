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

// A ride is only reminded of while its quarter of an hour before the start lies ahead: signing up
// 12 minutes before it gives no reminder, 16 minutes before gives one a minute later.
TEST_F(DeskEventRemindersLiveTest, ASignUpInsideTheLastQuarterOfAnHourGetsNoReminder)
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
