// The events call against the local backend over HTTPS, and the shared events lists filled
// through it.

#include "account/client/VelmoraBackendFixture.h"
#include "events/live/DeskEventsClient.h"
#include "foundation/ManualScheduler.h"
#include "localbackend/LocalEvents.h"
#include "stubs/events/DeskSocial.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;

// 2023-11-14T22:13:20Z.
constexpr double noon = 1'700'000'000;

// A rider-hosted public event as the backend would send it. The sign-up fields `going` and
// `isGoing` are left out, so a test that reads the record straight from JSON has to add what it
// needs.
Json wireEvent(const std::string& id, const std::string& startAt, std::optional<int> minutes = 30)
{
    Json e {{"id", id},           {"title", "Tuesday Tempo " + id},
            {"kind", "group_ride"}, {"startAt", startAt},
            {"routeId", "harbour-loop"}, {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}}},
            {"visibility", "public"}};
    // Without minutes the key is missing altogether, not null, which is how an open-ended event is
    // told from one of 30 minutes.
    if (minutes)
        e["minutes"] = *minutes;
    return e;
}

class DeskEventsClientTest : public testing_support::VelmoraBackendTest {
protected:
    // The base SetUp goes first: signing ana in needs the backend it prepares.
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        ana = sessionFor("ana@example.com");
    }
    // The backend's own store, by reference: what a test adds here is what the next request over
    // the network is answered from.
    localbackend::LocalEvents& events() const { return backend->get<localbackend::LocalEvents>(); }
    DeskEventsClient calls() const { return DeskEventsClient(*client); }

    VelmoraSession ana;
};

TEST_F(DeskEventsClientTest, TheRiderSeesTheEventsNotOverYetWithTheirSignUps)
{
    events().add(wireEvent("past", "2023-11-14T20:00:00Z"));         // over by 20:30
    events().add(wireEvent("now", "2023-11-14T22:00:00Z"));          // under way
    events().add(wireEvent("later", "2023-11-15T18:30:00.250Z", std::nullopt));
    // Two sign-ups, one of them ana's, so the count (2) and her own flag (true) are checked apart
    // from each other.
    events().signUp("later", ana.userID);
    events().signUp("later", "someone-else");

    const auto list = await(calls().events(Date::fromUnix(noon), ana));
    // With 30 minutes each, "past" ends at 20:30 and drops out, while "now" ends at 22:30, after
    // the 22:13:20 asked from, and stays although it has begun.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "now");
    EXPECT_FALSE(list[0].isGoing);
    // Nobody signed up reads as a count of 0, not as an absent count.
    EXPECT_EQ(list[0].going, std::optional<int>(0));
    EXPECT_EQ(list[0].minutes, std::optional<int>(30));
    EXPECT_EQ(list[0].host.kind, DeskEventHost::Kind::rider);
    EXPECT_EQ(list[0].host.name, "Lena Voss");
    EXPECT_EQ(list[0].routeID, "harbour-loop");
    EXPECT_EQ(list[1].id, "later");
    EXPECT_TRUE(list[1].isGoing);
    EXPECT_EQ(list[1].going, std::optional<int>(2));
    EXPECT_EQ(list[1].minutes, std::nullopt);
    // 20 h 16 min 40.25 s after `noon`, or 73,000.25 s: the quarter second of the wire text must
    // survive the reading.
    EXPECT_DOUBLE_EQ(list[1].startsAt.unixSeconds(), 1'700'073'000.25);

    const auto sent = backend->requestsTo("GET", QStringLiteral("v1/events"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query.at(QStringLiteral("from")), QStringLiteral("2023-11-14T22:13:20Z"));
}

TEST(DeskEventsWire, KindsHostsAndRidersReadAsTheAppShowsThem)
{
    struct Case {
        const char* kind;
        DeskEvent::Kind read;
    };
    // The last case is a kind the app does not know: it reads as a group ride and does not fail
    // the record.
    for (const Case& c : {Case {"group_ride", DeskEvent::Kind::groupRide}, Case {"workout_together", DeskEvent::Kind::workoutTogether},
                          Case {"race", DeskEvent::Kind::race}, Case {"gravel_party", DeskEvent::Kind::groupRide}}) {
        Json wire = wireEvent("e", "2023-11-14T22:00:00Z");
        wire["kind"] = c.kind;
        // `isGoing` has no default on reading, so the helper's record needs it before it can be
        // read at all.
        wire["isGoing"] = false;
        EXPECT_EQ(DeskEventsClient::event(wire, "me-id").kind, c.read) << c.kind;
    }
    Json wire = wireEvent("e", "2023-11-14T22:00:00Z");
    wire["isGoing"] = true;
    wire["host"] = Json {{"kind", "club"}, {"club", Json {{"id", "c1"}, {"name", "Harbour CC"}, {"color", 255}}}};
    // The first participant has the id passed as the reader's own, so it comes out as "me". Its
    // initials are capitals although the name is in small letters.
    wire["participants"] = Json::array({Json {{"id", "me-id"}, {"name", "ana berg"}, {"ftpWkg", 3.4}},
                                        Json {{"id", "u2"}, {"name", "Bo"}, {"country", "SE"}}});
    const DeskEvent event = DeskEventsClient::event(wire, "me-id");
    EXPECT_EQ(event.host.kind, DeskEventHost::Kind::club);
    EXPECT_EQ(event.host.id, "c1");
    ASSERT_EQ(event.riders.size(), 2u);
    EXPECT_EQ(event.riders[0].id, "me");
    EXPECT_EQ(event.riders[0].initials, "AB");
    EXPECT_EQ(event.riders[0].wattsPerKg, std::optional<double>(3.4));
    EXPECT_EQ(event.riders[1].country, std::optional<std::string>("SE"));

    // This host kind comes with neither a user nor a club object, and the reading must not ask for
    // one.
    wire["host"] = Json {{"kind", "tarvik"}};
    EXPECT_EQ(DeskEventsClient::event(wire, "me-id").host.kind, DeskEventHost::Kind::service);
    // The same record that has just been read now fails, so the missing flag alone is the cause.
    wire.erase("isGoing");
    EXPECT_THROW(DeskEventsClient::event(wire, "me-id"), JsonError);
}

TEST_F(DeskEventsClientTest, AnUnknownSessionIsRefused)
{
    // A session made by hand, with a token the backend never gave out. The check accepts any
    // standard exception, so it does not pin the error's type.
    VelmoraSession stranger {"no-such-token", "nobody", "nobody@example.com"};
    EXPECT_THROW(await(calls().events(Date::fromUnix(noon), stranger)), std::exception);
}

// The shared lists over the live call: loaded, kept fresh every minute of virtual time, the
// failure's text shown while it lasts, and nothing asked while signed out.
class DeskSocialLiveTest : public DeskEventsClientTest {
protected:
    // The service is two closures over the fixture: `signedIn` is read anew at each question, so a
    // test signs the rider out by changing the flag. The lists get the same scheduler the test
    // holds, which lets it move their clock.
    void SetUp() override
    {
        DeskEventsClientTest::SetUp();
        DeskSocialService service;
        service.signedIn = [this] { return signedIn; };
        service.events = [this](Date from) { return calls().events(from, ana); };
        social.setService(service, scheduler);
    }
    // Runs the network until `done` holds (a guard of wall time ends a test that would hang).
    template<class F>
    bool waitFor(F done)
    {
        // Wall time, not the manual scheduler's: virtual time stands still while the network works
        // and could never end the wait.
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Asked once more, so a condition met in the last pass counts even when the guard has run
        // out. `done` must therefore bear being called repeatedly.
        return done();
    }
    // Counted at the backend, so a load that was started but never sent does not show.
    std::size_t loads() const { return backend->requestsTo("GET", QStringLiteral("v1/events")).size(); }

    bool signedIn = true;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date::fromUnix(noon));
    // Declared last and so destroyed first, while the scheduler and the flag its service reads
    // still exist.
    DeskSocial social;
};

TEST_F(DeskSocialLiveTest, TheListsLoadAndAreKeptFreshEveryMinute)
{
    events().add(wireEvent("now", "2023-11-14T22:00:00Z"));
    CancelSource page;
    auto running = social.keepFresh(page.token());
    // Ends on either outcome: a failed load shows its text in the next line at once and does not
    // use up the guard's 30 seconds.
    ASSERT_TRUE(waitFor([&] { return social.loaded() || !social.loadErrorText().isEmpty(); }));
    ASSERT_TRUE(social.loaded()) << social.loadErrorText().toStdString();
    ASSERT_EQ(social.events().size(), 1u);
    EXPECT_FALSE(social.isSignedOut());

    events().add(wireEvent("later", "2023-11-15T18:00:00Z"));
    // One second short of the interval nothing may be asked; the next single second completes it
    // and starts the second load.
    scheduler->advance(DeskSocial::refreshSeconds - 1);
    EXPECT_EQ(loads(), 1u);
    scheduler->advance(1);
    ASSERT_TRUE(waitFor([&] { return social.events().size() == 2u; }));

    // The page goes: no more loads.
    page.cancel();
    // Three more intervals would bring three more loads. The count stays at 2: the first load and
    // the one refresh.
    scheduler->advance(DeskSocial::refreshSeconds * 3);
    EXPECT_EQ(loads(), 2u);
}

TEST_F(DeskSocialLiveTest, AFailedLoadShowsItsTextUntilALoadGoesThrough)
{
    localbackend::LocalFault fault;
    fault.status = 500;
    backend->fail("GET", QStringLiteral("v1/events"), fault);
    // The refresh itself ends normally on a 500: the failure is kept as text and not thrown to the
    // caller.
    await(social.refresh());
    EXPECT_FALSE(social.loaded());
    EXPECT_FALSE(social.loadErrorText().isEmpty());
    backend->clearFaults();
    await(social.refresh());
    EXPECT_TRUE(social.loaded());
    EXPECT_TRUE(social.loadErrorText().isEmpty());
}

TEST_F(DeskSocialLiveTest, SignedOutNothingIsAskedAndTheListsOfTheOldAccountGo)
{
    events().add(wireEvent("now", "2023-11-14T22:00:00Z"));
    await(social.refresh());
    ASSERT_EQ(social.events().size(), 1u);
    // The flag changes before the lists are told, so that the service already answers "signed out"
    // when they look.
    signedIn = false;
    social.sessionDidChange();
    EXPECT_TRUE(social.isSignedOut());
    EXPECT_FALSE(social.loaded());
    EXPECT_TRUE(social.events().empty());
    // A refresh while signed out still completes; the count stays at the one request made before.
    await(social.refresh());
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("v1/events")).size(), 1u);
}

} // namespace
} // namespace tarvik
