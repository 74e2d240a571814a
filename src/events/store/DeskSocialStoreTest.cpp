// The store against the local backend in virtual time: one reload for concurrent callers, replies
// of an earlier account dropped, every copy of an event edited, hosting under a pending id,
// leaving put back where it was, club months cached by key, and a club that went away.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/DeskHostDraft.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"

#include <QDateTime>

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;
using testing_support::runUntil;

// 2023-11-14T22:13:20Z.
constexpr double noon = 1'700'000'000;

// Sets up two riders, one club and one ride for each test. Time runs on two separate clocks, both
// starting at `noon`: the backend's, set through events().setClock(), and the store's scheduler.
// Moving one leaves the other where it was, which the cancel test relies on.
class DeskSocialStoreTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines after it already use its backend, sessions
        // and client.
        VelmoraBackendTest::SetUp();
        events().setClock([] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(noon), Qt::UTC); });
        ana = sessionFor("ana@example.com");
        bo = sessionFor("bo@example.com");
        // The callback reads `rider` each time it is asked, so a test changes account by pointing
        // it at the other session, or signs out by setting it to null, without setting the service
        // again.
        social.setService(
            std::make_shared<const DeskSocialClient>(*client),
            [this]() -> std::optional<VelmoraSession> { return rider ? std::optional(*rider) : std::nullopt; }, scheduler);
        // Ana is a plain member and Bo the owner, so the role in the loaded club tells whose reply
        // filled the store.
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", ana.userID}, {"name", "Ana Berg"}, {"role", "member"}}, Json {{"id", bo.userID}, {"name", "Bo Lind"}, {"role", "owner"}}})}});
        add("ride", "2023-11-15T18:00:00Z", Json {{"kind", "club"}, {"club", Json {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 1}}}});
        // This sign-up is what puts the ride into Ana's `next` list; Bo's stays empty.
        events().signUp("ride", ana.userID);
    }
    localbackend::LocalEvents& events() const { return backend->get<localbackend::LocalEvents>(); }
    localbackend::LocalClubs& clubs() const { return backend->get<localbackend::LocalClubs>(); }
    // Without a host argument the ride belongs to no club.
    void add(const std::string& id, const std::string& startAt, Json host = Json {{"kind", "tarvik"}})
    {
        events().add({{"id", id}, {"title", "Ride " + id}, {"kind", "group_ride"}, {"startAt", startAt}, {"minutes", 60}, {"routeId", "harbour-loop"}, {"host", host}, {"visibility", "public"}});
    }
    // Counts reloads by their request for the club list, of which a refresh sends one.
    std::size_t clubLoads() const { return backend->requestsTo("GET", QStringLiteral("v1/clubs")).size(); }
    // Makes the backend answer a route with an error. The path is the route's pattern with its
    // placeholders, such as v1/clubs/{club}, not the address of one club. The code in the body is
    // what the store can turn into a notice.
    void fail(const char* method, const char* path, int status, const char* code)
    {
        localbackend::LocalFault fault;
        fault.status = status;
        fault.body = Json {{"error", code}};
        backend->fail(method, QString::fromLatin1(path), fault);
    }

    VelmoraSession ana, bo;
    VelmoraSession* rider = &ana;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date::fromUnix(noon));
    // Declared last and therefore destroyed first, while the sessions, `rider` and the scheduler
    // that it uses still exist.
    DeskSocial social;
};

TEST_F(DeskSocialStoreTest, ConcurrentCallersShareOneReloadAndAShownPageWithin30SecondsStartsNone)
{
    auto first = social.refresh();
    // Called before the first is awaited, so both callers wait on a reload that is still under
    // way.
    auto second = social.refresh();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(clubLoads(), 1u);
    EXPECT_TRUE(social.hasLoaded());
    ASSERT_EQ(social.clubs().size(), 1u);
    EXPECT_EQ(social.clubs()[0].upcoming.size(), 1u);
    EXPECT_EQ(social.home().next.size(), 1u);

    social.load();
    scheduler->advance(DeskSocial::staleSeconds);
    social.load(); // exactly 30 s on: still fresh
    // Gives a reload started by mistake the chance to send its request before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(clubLoads(), 1u);
    // One second more makes 31, past the limit, and the next load() sends a second request. It
    // returns nothing to await, so the test polls for it.
    scheduler->advance(1);
    social.load();
    ASSERT_TRUE(runUntil([&] { return clubLoads() == 2u; }));
}

TEST_F(DeskSocialStoreTest, AReplyForAnAccountThatHasGoneIsDroppedWhole)
{
    auto loading = social.refresh();
    rider = &bo; // Bo signs in while Ana's lists are on their way
    social.accountDidChange();
    // The old account's lists go at once, before any reply for the new one.
    EXPECT_TRUE(social.clubs().empty());
    // Ana's reload is allowed to finish, so that its late reply has the chance to do harm before
    // the checks below.
    await(std::move(loading));
    // Only Bo's own reload fills the lists: he owns the club, Ana's sign-up is not his.
    ASSERT_TRUE(runUntil([&] { return social.hasLoaded(); }));
    EXPECT_EQ(social.accountID(), std::optional(bo.userID));
    ASSERT_EQ(social.clubs().size(), 1u);
    EXPECT_EQ(social.clubs()[0].club.role, DeskClubRole::owner);
    EXPECT_TRUE(social.home().next.empty());
}

TEST_F(DeskSocialStoreTest, EveryCopyOfAnEventChangesAndGoesTogether)
{
    await(social.refresh());
    // The ride is held in three places: the home's `next` and `upcoming`, and the club's
    // `upcoming`. One call must reach them all.
    social.update("ride", [](DeskEvent& e) { e.title = "Renamed"; });
    EXPECT_EQ(social.home().next[0].title, "Renamed");
    EXPECT_EQ(social.home().upcoming[0].title, "Renamed");
    EXPECT_EQ(social.clubs()[0].upcoming[0].title, "Renamed");

    // A new event at the same start lands after the one listed.
    DeskEvent twin = social.home().upcoming[0];
    twin.id = "twin";
    // The twin copies the ride's host, so it joins the club's list as well as the home's. It does
    // not join `next`, which is why that list is empty once the original is removed.
    social.insert(twin);
    ASSERT_EQ(social.clubs()[0].upcoming.size(), 2u);
    EXPECT_EQ(social.clubs()[0].upcoming[1].id, "twin");
    EXPECT_EQ(social.home().upcoming[1].id, "twin");

    social.remove("ride");
    EXPECT_FALSE(social.event("ride").has_value());
    EXPECT_TRUE(social.home().next.empty());
    EXPECT_EQ(social.clubs()[0].upcoming.size(), 1u);
    // An id held nowhere changes nothing.
    const DeskEventsHome before = social.home();
    social.update("nowhere", [](DeskEvent& e) { e.title = "x"; });
    EXPECT_EQ(social.home(), before);
}

TEST_F(DeskSocialStoreTest, AHostedRideShowsUnderAPendingIdUntilTheBackendsEventReplacesIt)
{
    await(social.refresh());
    DeskHostDraft draft;
    // The spaces and line break around the title must be gone from the event shown.
    draft.title = "  Harbour tempo \n";
    draft.start = Date::fromUnix(noon + 86400);
    draft.routeID = "harbour-loop";
    draft.spots = 8;
    const auto hosted = social.host(draft);
    ASSERT_TRUE(hosted.has_value());
    EXPECT_TRUE(hosted->id.starts_with("pending-"));
    // The prefix has 8 characters and 36 more follow it.
    EXPECT_EQ(hosted->id.size(), 8u + 36u);
    EXPECT_EQ(hosted->title, "Harbour tempo");
    // The host counts as the first one going.
    EXPECT_EQ(hosted->going, std::optional(1));
    EXPECT_TRUE(social.event(hosted->id).has_value());
    EXPECT_FALSE(social.toggleGoing(hosted->id).has_value()) << "a pending ride cannot be left";
    // The pending id disappears once the backend has answered.
    ASSERT_TRUE(runUntil([&] { return !social.event(hosted->id).has_value(); }));
    // The ride from SetUp and the hosted one: the draft was stored once.
    ASSERT_EQ(events().count(), 2u);
    EXPECT_TRUE(std::any_of(social.home().upcoming.begin(), social.home().upcoming.end(),
                            [](const DeskEvent& e) { return e.title == "Harbour tempo" && !e.id.starts_with("pending-"); }));

    // Signed out: shown and taken back at once, still answered.
    rider = nullptr;
    const auto gone = social.host(draft);
    ASSERT_TRUE(gone.has_value());
    EXPECT_FALSE(social.event(gone->id).has_value());
    // No course: no request, nothing shown.
    draft.routeID.reset();
    // An unset course is the one case here where host() returns nothing, unlike the signed-out
    // call above.
    EXPECT_FALSE(social.host(draft).has_value());
}

TEST_F(DeskSocialStoreTest, ARefusedLeavePutsTheClubBackWhereItWasWithTheReason)
{
    await(social.refresh());
    social.setSelectedClubID("harbour");
    // The fault must be in place before leave() sends its request.
    fail("DELETE", "v1/clubs/{club}/members/{user}", 409, "owner_cannot_leave");
    auto leaving = social.leave("harbour");
    ASSERT_TRUE(leaving.has_value());
    // The club and its selection go before the reply arrives; awaiting the returned task is what
    // brings the refusal and the club back.
    EXPECT_TRUE(social.clubs().empty());
    EXPECT_EQ(social.selectedClubID(), std::nullopt);
    await(std::move(*leaving));
    ASSERT_EQ(social.clubs().size(), 1u);
    EXPECT_EQ(social.noticeText().toStdString(), "Make someone else the owner before you leave.");
}

TEST_F(DeskSocialStoreTest, ClubMonthsAreCachedUnderTheirStartAndAGoneClubLeavesTheList)
{
    await(social.refresh());
    const Calendar utc = Calendar::fixed(0);
    // Reading a month does not fetch it; the cache stays empty until loadMonth() has finished.
    EXPECT_FALSE(social.month("harbour", Date::fromUnix(noon), utc).has_value());
    await(social.loadMonth("harbour", Date::fromUnix(noon), utc));
    // The key is the club's id, a space, and the month's start in Unix seconds with one decimal.
    EXPECT_TRUE(social.months().contains("harbour 1698796800.0")); // 2023-11-01T00:00:00Z
    // Ten days earlier is 4 November, in the same month and so under the same key.
    EXPECT_TRUE(social.month("harbour", Date::fromUnix(noon - 10 * 86400), utc).has_value());
    // Three hours east of UTC, November begins at 1698786000, 10800 seconds sooner, so the key
    // differs.
    EXPECT_FALSE(social.month("harbour", Date::fromUnix(noon), Calendar::fixed(3 * 3600)).has_value())
        << "another zone's month starts at another instant";

    await(social.openClub("harbour"));
    ASSERT_TRUE(social.clubs()[0].loaded);
    EXPECT_EQ(social.clubs()[0].members[0].id, "me");
    // From here the backend says the club does not exist, and opening it again must drop it from
    // the list rather than keep the old copy.
    fail("GET", "v1/clubs/{club}", 404, "not_found");
    await(social.openClub("harbour"));
    EXPECT_TRUE(social.clubs().empty());
    // An id not listed sends nothing.
    backend->clearRequests();
    await(social.openClub("harbour"));
    EXPECT_TRUE(backend->requests().empty());
}

// The refresh reads the cached months' keys back whatever the process locale: under one that
// writes decimal commas it still asks for the month again.
TEST_F(DeskSocialStoreTest, ARefreshAsksForTheCachedMonthsAgainUnderADecimalCommaLocale)
{
    await(social.refresh());
    await(social.openClub("harbour"));
    // Fills the cache while the point is still the decimal sign. A number reader bound to the
    // locale would stop at the point in such a key once the comma is in force.
    await(social.loadMonth("harbour", Date::fromUnix(noon), Calendar::systemLocal(2)));
    ASSERT_EQ(social.months().size(), 1u);
    // Passing null only asks for the current setting. The answer is copied into a string because
    // the next setlocale() call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the encoding differently, so both names are tried before the test is skipped.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale here";
    backend->clearRequests();
    scheduler->advance(DeskSocial::staleSeconds + 1);
    await(social.refresh());
    // The locale belongs to the whole process, so it is put back before the checks and before any
    // other test runs.
    std::setlocale(LC_NUMERIC, previous.c_str());
    // A month request is known by its end: 1 December lies well past the limit of `noon` plus one
    // day, while a request ending now falls short of it.
    int monthCalls = 0;
    for (const auto& request : backend->requestsTo("GET", QStringLiteral("v1/events"))) {
        const auto club = request.query.find(QStringLiteral("club"));
        const auto to = request.query.find(QStringLiteral("to"));
        // The opened club's recent rides end now; a month's request ends at the month's end.
        if (club != request.query.end() && club->second == "harbour" && to != request.query.end() &&
            QDateTime::fromString(to->second, Qt::ISODateWithMs).toSecsSinceEpoch() > static_cast<qint64>(noon) + 86400)
            ++monthCalls;
    }
    EXPECT_EQ(monthCalls, 1);
}

TEST_F(DeskSocialStoreTest, ACancelledRideGoesAtOnceAndARefusedCancelComesBackWithItsNotice)
{
    // Bo acts from the start, so the refresh already loads his lists.
    rider = &bo;
    await(social.refresh());
    DeskHostDraft draft;
    draft.title = "Bo's tempo";
    draft.start = Date::fromUnix(noon + 7200);
    draft.routeID = "harbour-loop";
    social.host(draft);
    std::string hosted;
    // host() returned a pending id, which is no use for cancelling on the backend. The loop waits
    // for the same title under the backend's own id and keeps that.
    ASSERT_TRUE(runUntil([&] {
        for (const DeskEvent& e : social.home().upcoming)
            if (e.title == "Bo's tempo" && !e.id.starts_with("pending-"))
                hosted = e.id;
        return !hosted.empty();
    }));
    await(social.refresh()); // the reload after hosting has ended

    // The ride has started by the backend's clock: refused, back in the lists, and why.
    events().setClock([] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(noon) + 7300, Qt::UTC); });
    // The backend stands 100 seconds after the start at `noon` + 7200, but the store's scheduler
    // is still at `noon`, so the store sends the request and the refusal comes from the backend.
    auto refused = social.cancel(hosted);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(social.event(hosted).has_value());
    await(std::move(*refused));
    EXPECT_TRUE(social.event(hosted).has_value());
    EXPECT_EQ(social.noticeText().toStdString(), "This ride has started.");
    // Cleared here, so the empty notice checked at the end speaks for the second cancel alone.
    social.dismissNotice();

    // Back before the start, the same cancel is now accepted.
    events().setClock([] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(noon), Qt::UTC); });
    auto cancelled = social.cancel(hosted);
    ASSERT_TRUE(cancelled.has_value());
    await(std::move(*cancelled));
    EXPECT_FALSE(social.event(hosted).has_value());
    // The ride is gone from the backend too, not just hidden in the store.
    EXPECT_EQ(events().find(hosted), nullptr);
    EXPECT_TRUE(social.noticeText().isEmpty());
}

} // namespace
} // namespace tarvik
