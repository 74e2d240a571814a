// The events call against the local backend over HTTPS, and the shared events lists filled
// through it.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/DeskSocialRefusal.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskHostDraft.h"
#include "events/live/DeskSocialClient.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalEvents.h"
#include "events/store/DeskSocial.h"
#include "events/store/testing/DeskSocialInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;
using testing_support::runUntil;

// The calls as the pages see them: the client for one session, its events as the store reads them.
struct Calls {
    // Has to be set before a call, since both methods below dereference it to build a service of
    // their own.
    std::shared_ptr<VelmoraClient> client;
    // Asks for everything from the given date on, with the two optional arguments left empty, and
    // converts the reply in two steps: the wire events of a series are collapsed first, then each
    // remaining one becomes a DeskEvent. The session is taken by value so that it lives in the
    // coroutine frame while the request is under way.
    QCoro::Task<std::vector<DeskEvent>> events(Date from, VelmoraSession session) const
    {
        // The local pointer keeps the service alive across the co_await below, because nothing
        // else owns it.
        const auto service = std::make_shared<const DeskSocialClient>(*client);
        std::vector<DeskAPIEvent> wire = co_await service->events(from, std::nullopt, std::nullopt, session);
        std::vector<DeskEvent> out;
        for (const DeskAPIEvent& event : DeskAPIEvent::collapsingSeries(std::move(wire)))
            out.push_back(DeskEvent::fromAPI(event));
        co_return out;
    }
    // Signs up when going is true and leaves when it is false. An empty result means that the
    // backend answered without an event, which is not an error here; refusals and failures arrive
    // as exceptions. DeskSocial::toggleGoing takes the same empty reply as a reason to remove the
    // event from its lists.
    QCoro::Task<std::optional<DeskEvent>> setGoing(std::string id, bool going, VelmoraSession session) const
    {
        const auto service = std::make_shared<const DeskSocialClient>(*client);
        const std::optional<DeskAPIEvent> reply = co_await service->setGoing(std::move(id), going, session);
        if (!reply)
            co_return std::nullopt;
        co_return DeskEvent::fromAPI(*reply);
    }
};

// Goes through the same parse and conversion as a live reply, but without a backend. The JSON must
// carry isGoing, or fromJson throws JsonError.
DeskEvent converted(const Json& wire) { return DeskEvent::fromAPI(DeskAPIEvent::fromJson(wire)); }

// 2023-11-14T22:13:20Z.
constexpr double noon = 1'700'000'000;

// Builds the JSON of a public group ride hosted by a rider. It has no isGoing, no sign-ups and no
// spots, so a test that needs them adds them: events given to the local backend get their sign-up
// state there, while JSON passed straight to converted needs isGoing set by hand.
Json wireEvent(const std::string& id, const std::string& startAt, std::optional<int> minutes = 30)
{
    Json e {{"id", id}, {"title", "Tuesday Tempo " + id}, {"kind", "group_ride"}, {"startAt", startAt}, {"routeId", "harbour-loop"}, {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}}}, {"visibility", "public"}};
    // Passing nullopt leaves the key out altogether instead of writing a null, which is how a ride
    // without a set length is made.
    if (minutes)
        e["minutes"] = *minutes;
    return e;
}

// Gives each test a local backend and a signed-in rider, ana. The fixtures further down build on
// it, so its SetUp has to run before theirs use the client or her session.
class DeskEventsClientTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        ana = sessionFor("ana@example.com");
    }
    // The backend's own store of events, changed directly and without a request, so these changes
    // do not count in requestsTo.
    localbackend::LocalEvents& events() const { return backend->get<localbackend::LocalEvents>(); }
    Calls calls() const { return Calls {client}; }

    VelmoraSession ana;
};

// The start of the list is 22:13:20 on 14 November. The ride from 20:00 is over by then, the one
// from 22:00 runs 30 minutes to 22:30 and stays, and the one on the next day has no length and
// stays as well. Two of the three are therefore listed, in order of start.
TEST_F(DeskEventsClientTest, TheRiderSeesTheEventsNotOverYetWithTheirSignUps)
{
    events().add(wireEvent("past", "2023-11-14T20:00:00Z")); // over by 20:30
    events().add(wireEvent("now", "2023-11-14T22:00:00Z"));  // under way
    events().add(wireEvent("later", "2023-11-15T18:30:00.250Z", std::nullopt));
    events().signUp("later", ana.userID);
    events().signUp("later", "someone-else");

    const auto list = await(calls().events(Date::fromUnix(noon), ana));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "now");
    EXPECT_FALSE(list[0].isGoing);
    EXPECT_EQ(list[0].going, std::optional<int>(0));
    EXPECT_EQ(list[0].minutes, std::optional<int>(30));
    EXPECT_EQ(list[0].host.kind, DeskEvent::Host::Kind::rider);
    EXPECT_EQ(list[0].host.name, "Lena Voss");
    EXPECT_EQ(list[0].routeID, "harbour-loop");
    EXPECT_EQ(list[1].id, "later");
    EXPECT_TRUE(list[1].isGoing);
    // Both sign-ups count, the rider's own and the other one, while isGoing speaks for the asking
    // rider alone.
    EXPECT_EQ(list[1].going, std::optional<int>(2));
    EXPECT_EQ(list[1].minutes, std::nullopt);
    // From 22:13:20 to 18:30:00 on the next day is 20 hours, 16 minutes and 40 seconds, or 73,000
    // seconds, and the quarter second of the wire text has to survive the parse.
    EXPECT_DOUBLE_EQ(list[1].startsAt.unixSeconds(), 1'700'073'000.25);

    const auto sent = backend->requestsTo("GET", QStringLiteral("v1/events"));
    ASSERT_EQ(sent.size(), 1u);
    // The date goes out in UTC with three decimals even when it falls on a whole second.
    EXPECT_EQ(sent[0].query.at(QStringLiteral("from")), QStringLiteral("2023-11-14T22:13:20.000Z"));
}

// Conversion only, with no request made. A kind the app does not know, such as gravel_party, reads
// as a group ride instead of failing, so an event of a newer kind can still be listed. A missing
// isGoing, by contrast, makes the whole event unreadable.
TEST(DeskEventsWire, KindsHostsAndRidersReadAsTheAppShowsThem)
{
    struct Case {
        const char* kind;
        DeskEvent::Kind read;
    };
    for (const Case& c : {Case {"group_ride", DeskEvent::Kind::groupRide}, Case {"workout_together", DeskEvent::Kind::workoutTogether},
                          Case {"race", DeskEvent::Kind::race}, Case {"gravel_party", DeskEvent::Kind::groupRide}}) {
        Json wire = wireEvent("e", "2023-11-14T22:00:00Z");
        wire["kind"] = c.kind;
        wire["isGoing"] = false;
        EXPECT_EQ(converted(wire).kind, c.read) << c.kind;
    }
    Json wire = wireEvent("e", "2023-11-14T22:00:00Z");
    wire["isGoing"] = true;
    wire["host"] = Json {{"kind", "club"}, {"club", Json {{"id", "c1"}, {"name", "Harbour CC"}, {"color", 255}}}};
    wire["participants"] = Json::array({Json {{"id", "me-id"}, {"name", "ana berg"}, {"ftpWkg", 3.4}},
                                        Json {{"id", "u2"}, {"name", "Bo"}, {"country", "SE"}}});
    const DeskEvent event = converted(wire);
    EXPECT_EQ(event.host.kind, DeskEvent::Host::Kind::club);
    EXPECT_EQ(event.host.id, "c1");
    ASSERT_EQ(event.riders.size(), 2u);
    // The wire says me-id and the app says me. fromAPI is given no session to compare with, so
    // this has to follow from the wire event alone, here one with isGoing set.
    EXPECT_EQ(event.riders[0].id, "me");
    EXPECT_EQ(event.riders[0].initials, "AB");
    EXPECT_EQ(event.riders[0].wattsPerKg, std::optional<double>(3.4));
    EXPECT_EQ(event.riders[1].country, std::optional<std::string>("SE"));

    // This host has a kind and nothing else, so the conversion must not depend on a user or club
    // object being there.
    wire["host"] = Json {{"kind", "tarvik"}};
    EXPECT_EQ(converted(wire).host.kind, DeskEvent::Host::Kind::tarvik);
    wire.erase("isGoing");
    EXPECT_THROW(DeskAPIEvent::fromJson(wire), JsonError);
}

TEST_F(DeskEventsClientTest, AnUnknownSessionIsRefused)
{
    VelmoraSession stranger {"no-such-token", "nobody", "nobody@example.com"};
    EXPECT_THROW(await(calls().events(Date::fromUnix(noon), stranger)), std::exception);
}

// Signing up and leaving over HTTPS: the event as the rider then sees it, refusals with their
// codes, and identifiers that are no plain identifier never sent.
TEST_F(DeskEventsClientTest, SigningUpAndLeavingAnswerTheEventAsTheRiderNowSeesIt)
{
    // Two spots with one taken: signing up brings the count to 2 of 2, and leaving takes it back
    // to 1. The rule and the description have to come back in the reply to the sign-up as well,
    // because the store replaces its whole event with that reply.
    Json wire = wireEvent("later", "2023-11-15T18:30:00Z");
    wire["spots"] = 2;
    wire["rule"] = Json {{"every", 2}, {"unit", "week"}};
    wire["description"] = "Bring **lights**.";
    events().add(wire);
    events().signUp("later", "someone-else");

    const auto joined = await(calls().setGoing("later", true, ana));
    ASSERT_TRUE(joined.has_value());
    EXPECT_TRUE(joined->isGoing);
    EXPECT_EQ(joined->going, std::optional<int>(2));
    EXPECT_EQ(joined->spots, std::optional<int>(2));
    EXPECT_EQ(joined->repeats, std::optional<DeskRepeat>(DeskRepeat {2, DeskRepeat::Unit::week}));
    EXPECT_EQ(joined->about, std::optional<std::string>("Bring **lights**."));
    // Signing up is a PUT and leaving a DELETE on the same path. Requests are looked up by the
    // route's pattern, so the {id} stands as written.
    EXPECT_EQ(backend->requestsTo("PUT", QStringLiteral("v1/events/{id}/going")).size(), 1u);

    const auto left = await(calls().setGoing("later", false, ana));
    ASSERT_TRUE(left.has_value());
    EXPECT_FALSE(left->isGoing);
    EXPECT_EQ(left->going, std::optional<int>(1));
    EXPECT_EQ(backend->requestsTo("DELETE", QStringLiteral("v1/events/{id}/going")).size(), 1u);
}

TEST_F(DeskEventsClientTest, RefusalsArriveWithTheirCodesAndBadIdentifiersAreNeverSent)
{
    Json wire = wireEvent("small", "2023-11-15T18:30:00Z");
    wire["spots"] = 1;
    events().add(wire);
    events().signUp("small", "someone-else");
    // Returns the refusal if there was one and nullopt if the call went through. Other exceptions
    // are not caught here and fail the test, which keeps a refusal apart from a general sync
    // error.
    const auto refusalOf = [&](std::string id) -> std::optional<DeskSocialRefusal> {
        try {
            await(calls().setGoing(std::move(id), true, ana));
        } catch (const DeskSocialRefusal& refusal) {
            return refusal;
        }
        return std::nullopt;
    };
    // The single spot is taken by someone else, so the backend itself refuses. The next line asks
    // for an event that was not added.
    EXPECT_EQ(refusalOf("small"), std::optional(DeskSocialRefusal(409, "full")));
    EXPECT_EQ(refusalOf("gone"), std::optional(DeskSocialRefusal(404, "not_found")));

    localbackend::LocalFault started;
    started.status = 409;
    started.body = Json {{"error", "started"}};
    // The fault answers in place of the backend's own full refusal for this route until
    // clearFaults is called, so the same ride can show a second code.
    backend->fail("PUT", QStringLiteral("v1/events/{id}/going"), started);
    const auto refusal = refusalOf("small");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_STREQ(refusal->what(), "This ride has started.");
    backend->clearFaults();

    // Empties the request log, since the sign-ups above are in it and the check after the loop
    // expects no request at all.
    backend->clearRequests();
    // A slash would add a path segment and a question mark would begin the query, so such text
    // could reach a different route. The client has to throw before it sends anything.
    for (const char* bad : {"a/b", "", "a b", "a?b"})
        EXPECT_THROW(await(calls().setGoing(bad, true, ana)), VelmoraSyncError) << bad;
    EXPECT_TRUE(backend->requests().empty());
    // Signed out: the common status check's error, not a refusal.
    VelmoraSession stranger {"no-such-token", "nobody", "nobody@example.com"};
    EXPECT_THROW(await(calls().setGoing("small", true, stranger)), VelmoraSyncError);
}

// The shared lists over the live call: loaded, kept fresh every minute of virtual time, the
// failure's text shown while it lasts, and nothing asked while signed out.
class DeskSocialLiveTest : public DeskEventsClientTest {
protected:
    // Hands the store its service, a function for the current session and the clock. The session
    // is a function and not a value because the store asks for it anew: setting signedIn to false
    // is then seen without another setService.
    void SetUp() override
    {
        DeskEventsClientTest::SetUp();
        social.setService(
            std::make_shared<const DeskSocialClient>(*client),
            [this]() -> std::optional<VelmoraSession> { return signedIn ? std::optional(ana) : std::nullopt; },
            scheduler);
    }
    // Counts the list requests logged so far, which is how the tests tell a reload from lists that
    // merely look unchanged.
    std::size_t loads() const { return backend->requestsTo("GET", QStringLiteral("v1/events")).size(); }

    bool signedIn = true;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date::fromUnix(noon));
    // Declared last and so destroyed first, while the signedIn flag, the session and the scheduler
    // that it was given still exist.
    DeskSocial social;
};

TEST_F(DeskSocialLiveTest, TheListsLoadAndAreKeptFreshEveryMinute)
{
    events().add(wireEvent("now", "2023-11-14T22:00:00Z"));
    CancelSource page;
    auto running = social.keepFresh(page.token());
    // Waits for either outcome, so that a failed load ends the wait at once and the next line
    // prints its text.
    ASSERT_TRUE(runUntil([&] { return social.hasLoaded() || !social.loadErrorText().isEmpty(); }));
    ASSERT_TRUE(social.hasLoaded()) << social.loadErrorText().toStdString();
    ASSERT_EQ(social.home().upcoming.size(), 1u);
    EXPECT_FALSE(social.isSignedOut());

    events().add(wireEvent("later", "2023-11-15T18:00:00Z"));
    // One second short of the interval there is still only the first load; the one second after it
    // brings the second. Time moves only through advance, so the test does not wait a real minute.
    scheduler->advance(DeskSocial::refreshSeconds - 1);
    EXPECT_EQ(loads(), 1u);
    scheduler->advance(1);
    ASSERT_TRUE(runUntil([&] { return social.home().upcoming.size() == 2u; }));

    // The page goes: no more loads.
    page.cancel();
    // Three more intervals would mean three more loads if the cancelled token did not end the
    // loop. The count stays at 2.
    scheduler->advance(DeskSocial::refreshSeconds * 3);
    EXPECT_EQ(loads(), 2u);
}

TEST_F(DeskSocialLiveTest, EditingOneDateOfARepeatingRideChangesThatDateOnly)
{
    // Sets the backend's clock to the instant the store's scheduler starts at, so that both agree
    // on which dates of the series are still ahead.
    events().setClock([] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(noon), Qt::UTC); });
    Json tempo = wireEvent("tempo", "2023-11-15T18:00:00.000Z", 60);
    tempo["rule"] = Json {{"every", 1}, {"unit", "week"}};
    // The ride belongs to the signed-in rider, who edits it below, and she is also its only rider,
    // which the last check of this test relies on.
    tempo["hostId"] = ana.userID;
    tempo["riders"] = Json::array({ana.userID});
    events().add(tempo);
    await(social.refresh());
    const std::optional<DeskEvent> shown = social.event("tempo");
    ASSERT_TRUE(shown.has_value()) << social.loadErrorText().toStdString();

    // Changes apply to this date only.
    DeskHostDraft draft = DeskHostDraft::forEditing(*shown);
    draft.title = "Tempo, one long one";
    ASSERT_TRUE(social.saveEdit(draft));
    ASSERT_TRUE(runUntil([&] { return backend->requestsTo("PATCH", QStringLiteral("v1/events/{event}")).size() == 1u; }));
    // saveEdit shows the new title at once but leaves repeats alone. An empty repeats therefore
    // shows that the backend's answer has replaced the event, which the title could not tell.
    ASSERT_TRUE(runUntil([&] { return social.event("tempo") && social.event("tempo")->repeats == std::nullopt; }));
    EXPECT_EQ(social.event("tempo")->title, "Tempo, one long one");

    // The backend: that date on its own, the series going on from the next week as it was; the
    // store reads it afresh.
    ASSERT_TRUE(runUntil([&] {
        return std::any_of(social.home().upcoming.begin(), social.home().upcoming.end(), [](const DeskEvent& e) { return e.repeats.has_value(); });
    }));
    // Asks the backend directly instead of reading the store, so the split is checked where it is
    // kept. The edited date comes first with its new title, and the series follows under the old
    // one.
    std::vector<std::pair<std::string, std::string>> listed;
    for (const DeskEvent& event : await(calls().events(Date::fromUnix(noon), ana)))
        listed.emplace_back(event.title, event.repeats ? "weekly" : "once");
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>> {{"Tempo, one long one", "once"}, {"Tuesday Tempo tempo", "weekly"}}));
    std::optional<DeskEvent> series;
    for (const DeskEvent& event : social.home().upcoming)
        if (event.repeats)
            series = event;
    ASSERT_TRUE(series.has_value());
    EXPECT_EQ(series->title, "Tuesday Tempo tempo");
    // The series ran weekly from 15 November at 18:00, and with that date taken out it starts on
    // 22 November at the same time, 604,800 seconds later.
    EXPECT_EQ(series->startsAt, social.event("tempo")->startsAt.addingSeconds(7 * 86400));
    EXPECT_EQ(social.event("tempo")->isGoing, true) << "the date keeps its riders";
}

// refresh does not throw when the load fails: it keeps the text and leaves hasLoaded false. The
// next load that succeeds has to clear the text as well as set the flag.
TEST_F(DeskSocialLiveTest, AFailedLoadShowsItsTextUntilALoadGoesThrough)
{
    localbackend::LocalFault fault;
    fault.status = 500;
    backend->fail("GET", QStringLiteral("v1/events"), fault);
    await(social.refresh());
    EXPECT_FALSE(social.hasLoaded());
    EXPECT_FALSE(social.loadErrorText().isEmpty());
    backend->clearFaults();
    await(social.refresh());
    EXPECT_TRUE(social.hasLoaded());
    EXPECT_TRUE(social.loadErrorText().isEmpty());
}

TEST_F(DeskSocialLiveTest, SignedOutNothingIsAskedAndTheListsOfTheOldAccountGo)
{
    events().add(wireEvent("now", "2023-11-14T22:00:00Z"));
    await(social.refresh());
    ASSERT_EQ(social.home().upcoming.size(), 1u);
    signedIn = false;
    // The flag alone tells the store nothing; this call makes it drop the lists of the account
    // that has gone.
    social.accountDidChange();
    EXPECT_TRUE(social.isSignedOut());
    EXPECT_FALSE(social.hasLoaded());
    EXPECT_TRUE(social.home().upcoming.empty());
    await(social.refresh());
    // Still the one load from before the sign-out, so the second refresh ended without a request.
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("v1/events")).size(), 1u);
}

// Signing up and leaving through the lists: shown at once, confirmed by the backend, put back
// with the reason when refused or failed, and never left in a wrong state.
class DeskSocialGoingTest : public DeskSocialLiveTest {
protected:
    // Starts each test from a ride with 1 of 3 spots taken, by someone other than the signed-in
    // rider, already loaded into the store. If the ride is missing, the fatal assertion ends SetUp
    // and the test body does not run.
    void SetUp() override
    {
        DeskSocialLiveTest::SetUp();
        Json wire = wireEvent("ride", "2023-11-15T18:30:00Z");
        wire["spots"] = 3;
        events().add(wire);
        events().signUp("ride", "u2");
        await(social.refresh());
        ASSERT_TRUE(social.event("ride").has_value());
    }
    // A copy of the ride as the store has it at this moment, so it must be called again after each
    // step. It throws if the ride is no longer listed.
    DeskEvent ride() const { return social.event("ride").value(); }
    std::size_t puts() const { return backend->requestsTo("PUT", QStringLiteral("v1/events/{id}/going")).size(); }
};

// Follows one press through its stages. The count goes from 1 to 2 before any answer, the id is
// marked as being sent, and the mark stops a second press. Once the task is done the mark is gone
// and the values come from the backend's reply. Leaving then takes the same way back to 1.
TEST_F(DeskSocialGoingTest, SigningUpShowsGoingAtOnceAndTheBackendsAnswerAfterwards)
{
    auto task = social.toggleGoing("ride");
    ASSERT_TRUE(task.has_value());
    // Before any answer: going, one more rider, and a second press sends nothing.
    EXPECT_TRUE(ride().isGoing);
    EXPECT_EQ(ride().going, std::optional<int>(2));
    EXPECT_TRUE(DeskSocialInternals::isSendingGoing(social, "ride"));
    EXPECT_FALSE(social.toggleGoing("ride").has_value());
    await(std::move(*task));
    EXPECT_EQ(puts(), 1u);
    EXPECT_FALSE(DeskSocialInternals::isSendingGoing(social, "ride"));
    EXPECT_TRUE(ride().isGoing);
    EXPECT_EQ(ride().going, std::optional<int>(2));
    EXPECT_TRUE(social.noticeText().isEmpty());

    // Leaving: at once, then confirmed.
    auto leave = social.toggleGoing("ride");
    ASSERT_TRUE(leave.has_value());
    EXPECT_FALSE(ride().isGoing);
    await(std::move(*leave));
    EXPECT_FALSE(ride().isGoing);
    EXPECT_EQ(ride().going, std::optional<int>(1));
    EXPECT_EQ(backend->requestsTo("DELETE", QStringLiteral("v1/events/{id}/going")).size(), 1u);
}

// The first three cases replace the backend's answer with a fault, and the last lets the backend
// refuse. The codes started and full reload the lists; other refusals and failures only put the
// event back and show a text. Where notice is null, just the presence of some text is checked.
TEST_F(DeskSocialGoingTest, ARefusalPutsTheEventBackWithItsReason)
{
    struct Case {
        const char* name;
        std::optional<Json> faultBody; // none: the backend itself refuses, the ride having filled
        int status;
        const char* notice;
        std::optional<int> spots, going;
        bool reloads;
    };
    // The ride filling up comes last: it stays full.
    for (const Case& c : {Case {"started", Json {{"error", "started"}}, 409, "This ride has started.", 3, 1, true},
                          Case {"other refusal", Json {{"error", "forbidden"}}, 403, "Only the club's admins can do that.", 3, 1, false},
                          Case {"server trouble", Json::object(), 500, nullptr, 3, 1, false},
                          Case {"full", std::nullopt, 0, "That ride is full.", 3, 3, true}}) {
        SCOPED_TRACE(c.name);
        backend->clearFaults();
        // Empties the lists and loads them again, so that nothing one case left in the store
        // carries over to the next.
        social.fill({}, {});
        await(social.refresh());
        social.dismissNotice();
        if (c.faultBody) {
            localbackend::LocalFault fault;
            fault.status = c.status;
            fault.body = *c.faultBody;
            backend->fail("PUT", QStringLiteral("v1/events/{id}/going"), fault);
        } else {
            // The store still shows 1 of 3 while the backend is now at 3 of 3. The press thus
            // passes the store's own seat check and is refused only by the backend.
            events().signUp("ride", "u3"); // the last two seats go meanwhile
            events().signUp("ride", "u4");
        }
        const std::size_t loadsBefore = loads();
        auto task = social.toggleGoing("ride");
        ASSERT_TRUE(task.has_value());
        EXPECT_TRUE(ride().isGoing);
        await(std::move(*task));
        EXPECT_FALSE(ride().isGoing);
        EXPECT_EQ(ride().spots, c.spots);
        // For a full ride this is not the earlier count: the store sets it to the number of spots,
        // 3, so the ride shows as full before the reload is back.
        EXPECT_EQ(ride().going, c.going);
        EXPECT_FALSE(social.noticeText().isEmpty());
        if (c.notice) {
            EXPECT_EQ(social.noticeText().toStdString(), c.notice);
        }
        // Waits only where a reload is expected; otherwise the condition holds at once and the
        // next line checks that the count has not moved.
        ASSERT_TRUE(runUntil([&] { return !c.reloads || loads() > loadsBefore; }));
        EXPECT_EQ(loads() > loadsBefore, c.reloads);
        if (!c.faultBody) {
            // The reload brings the full ride as it stands.
            ASSERT_TRUE(runUntil([&] { return ride().going == std::optional<int>(3); }));
            EXPECT_FALSE(social.toggleGoing("ride").has_value());
        }
    }
}

// The first text shows at 0 seconds and the second at 4. At 8 seconds the first one's six are
// over, yet the second text still stands. Setting it again at that point does not restart its
// time, so it goes at 10 seconds, six after it first showed.
TEST_F(DeskSocialGoingTest, ANoticeGoesSixSecondsAfterItShowsAndANewOneGetsItsFullTime)
{
    // As a page shows each text, it starts that text's time.
    social.setNotice("That ride is full.");
    ScheduledWork shown = social.expireNotice("That ride is full.");
    scheduler->advance(4);
    social.setNotice("This ride has started.");
    shown = social.expireNotice("This ride has started.");
    scheduler->advance(4);
    EXPECT_EQ(social.noticeText(), "This ride has started.");
    // The same text again keeps the time it had.
    social.setNotice("This ride has started.");
    scheduler->advance(2);
    EXPECT_TRUE(social.noticeText().isEmpty());
}

TEST_F(DeskSocialGoingTest, SignedOutPendingOrFullNothingIsSentAndNothingChanges)
{
    // A pending ride and a full one are refused here.
    Json pending = wireEvent("pending-1", "2023-11-15T19:00:00Z");
    Json full = wireEvent("full", "2023-11-15T19:00:00Z");
    // With 0 spots the count of 0 already reaches the limit, so the ride is full without a single
    // rider.
    full["spots"] = 0;
    events().add(pending);
    events().add(full);
    await(social.refresh());
    EXPECT_FALSE(social.toggleGoing("pending-1").has_value());
    EXPECT_FALSE(social.toggleGoing("full").has_value());
    EXPECT_FALSE(social.toggleGoing("no-such-ride").has_value());
    EXPECT_FALSE(social.event("pending-1")->isGoing);

    // Signed out (the lists stay, as a sign-out elsewhere leaves them until the change arrives).
    signedIn = false;
    // Here the press gets further than in the cases above: the change is shown, send finds that it
    // cannot send, and the undo puts the ride back within the same call. No notice is set on that
    // path.
    EXPECT_FALSE(social.toggleGoing("ride").has_value());
    EXPECT_FALSE(ride().isGoing);
    EXPECT_EQ(ride().going, std::optional<int>(1));
    EXPECT_TRUE(social.noticeText().isEmpty());
    EXPECT_EQ(puts(), 0u);
}

// The request fails after the account has changed. Neither the undo nor the notice may run then,
// because both would write into the lists and the text of whoever is signed in now.
TEST_F(DeskSocialGoingTest, AnAnswerForAnAccountThatHasGoneChangesNothing)
{
    localbackend::LocalFault fault;
    fault.status = 500;
    backend->fail("PUT", QStringLiteral("v1/events/{id}/going"), fault);
    auto task = social.toggleGoing("ride");
    ASSERT_TRUE(task.has_value());
    signedIn = false; // the rider signs out before the answer
    social.accountDidChange();
    await(std::move(*task));
    EXPECT_TRUE(social.noticeText().isEmpty());
    EXPECT_TRUE(social.home().upcoming.empty());
    EXPECT_FALSE(DeskSocialInternals::isSendingGoing(social, "ride"));
}

} // namespace
} // namespace tarvik
