// The clubs calls against the local backend over HTTPS, and the shared clubs lists filled
// through them: loaded with the events, failing, signed out, another account, and answering a
// join request with the store's quick change and its undo.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/DeskAPIClub.h"
#include "events/DeskAPIMember.h"
#include "events/DeskClubMonth.h"
#include "events/DeskEventRequest.h"
#include "events/live/DeskSocialClient.h"
#include "events/live/DeskClubsClient.h"
#include "foundation/Error.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"
#include "ride/courses/RouteCatalog.h"
#include "events/store/DeskSocial.h"
#include "events/DeskSocialRefusal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A small real PNG, as the logo sheet would put.
QByteArray realPng()
{
    // Qt's own encoder writes the image into memory, so the bytes form a complete PNG and no image
    // file has to lie beside the test.
    QImage square(64, 64, QImage::Format_RGB32);
    square.fill(QColor(0x2F, 0x7D, 0xE1));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return bytes;
}

using testing_support::await;
using testing_support::runUntil;

// The calls as the pages see them: the client for one session, and the clubs as a store for
// that session lists them once every club has been opened.
struct Calls {
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<const DeskSocialClient> calls() const { return std::make_shared<const DeskSocialClient>(*client); }
    // Works as a page would: a new store, one refresh, then openClub for each club to fill in what
    // the refresh leaves out. A load error is thrown again, so a test stops at the reason and not
    // at an empty list.
    QCoro::Task<std::vector<DeskClubOverview>> clubs(Date now, VelmoraSession session) const
    {
        DeskSocial store;
        // The scheduler's clock stands at now, and that time decides which rides count as upcoming
        // and which as recent.
        store.setService(
            calls(), [session] { return std::optional(session); }, std::make_shared<ManualScheduler>(now));
        co_await store.refresh();
        if (store.loadError())
            throw MessageError(*store.loadError());
        // The ids are copied first because opening a club changes the store's list, and a loop
        // over that list must not run while it changes.
        std::vector<std::string> ids;
        for (const DeskClubOverview& overview : store.clubs())
            ids.push_back(overview.club.id);
        for (const std::string& id : ids)
            co_await store.openClub(id);
        co_return store.clubs();
    }
    QCoro::Task<> answer(std::string club, std::string member, bool accept, VelmoraSession session) const
    {
        // calls() makes a new client each time, so this local has to hold it until the awaited
        // call has ended.
        const auto service = calls();
        if (accept)
            co_await service->acceptRequest(std::move(club), std::move(member), session);
        else
            co_await service->ignoreRequest(std::move(club), std::move(member), session);
    }
    // Goes straight to the service, past the store's trimming and sorting, so the texts are sent
    // as they are given.
    QCoro::Task<DeskClub> createClub(std::string name, std::string place, std::optional<std::string> about, uint32_t color,
                                     VelmoraSession session) const
    {
        const auto service = calls();
        const DeskAPIClub made = co_await service->createClub(std::move(name), std::move(place), std::move(about), color, session);
        // A club just made has no requests yet, hence the empty list.
        co_return DeskClub::fromAPI(made, {});
    }
    // Brings the code to normal form as the store's join does, but lets a refusal through as an
    // exception, so a test can read its status and code.
    QCoro::Task<std::string> joinClub(std::string code, VelmoraSession session) const
    {
        const auto service = calls();
        const DeskAPIClubRef club = co_await service->joinClub(DeskClubsClient::normalizedCode(code), session);
        co_return club.name;
    }
};

// 2023-11-14T22:13:20Z.
constexpr double noon = 1'700'000'000;

// A club's ride in the backend's wire form, where just the id, the start and the riders differ
// between tests. riders holds user ids, and their number comes back as signedUp: "x" and "y" give
// 2.
Json clubRide(const std::string& id, const std::string& startAt, Json riders = Json::array())
{
    return Json {{"id", id}, {"title", "Club ride " + id}, {"kind", "group_ride"}, {"startAt", startAt}, {"minutes", 60}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"visibility", "club"}, {"riders", std::move(riders)}};
}

// Holds the backend's event clock at noon, so the fixed dates in the seed stay ahead or behind
// whatever day the tests run on.
class DeskClubsClientTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        // The base SetUp has to run first, since the backend used here comes from it.
        backend->get<localbackend::LocalEvents>().setClock([] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(noon), Qt::UTC); });
        // The user ids in these sessions go into the seeded clubs, so seed can run only after
        // this.
        ana = sessionFor("ana@example.com");
        bo = sessionFor("bo@example.com");
    }
    localbackend::LocalClubs& clubs() const { return backend->get<localbackend::LocalClubs>(); }
    Calls calls() const { return Calls {client}; }
    // Ana owns the harbour club (Bo rides in it, Cy asks to join); Bo owns the crit club Ana is
    // not in; every rider is a member of the open club.
    void seed()
    {
        // "next" starts on 15 November, after the clock's 14 November 22:13, and "last" lies
        // before it, so one ride falls on each side. The colour has bits above the low 24:
        // 0x1F2F7DE1 must read back as 0x2F7DE1. The code is stored without a dash.
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x1F2F7DE1}, {"code", "HRBR2345"}, {"about", "Evenings on the harbour."}, {"members", Json::array({Json {{"id", ana.userID}, {"name", "Ana Berg"}, {"role", "owner"}}, Json {{"id", bo.userID}, {"name", "Bo Lind"}, {"role", "admin"}, {"riding", Json {{"course", "ec-slovenia-2026-mozjanca"}}}}})}, {"requests", Json::array({Json {{"id", "cy"}, {"name", "Cy Paas"}}})}, {"events", Json::array({clubRide("next", "2023-11-15T18:00:00Z", Json::array({ana.userID})), clubRide("last", "2023-11-10T18:00:00Z", Json::array({"x", "y"}))})}});
        // The coming club ride is listed with every event, as the backend lists a hosted one.
        Json next = clubRide("next", "2023-11-15T18:00:00Z");
        // This copy names its host where the club's own copy lists riders; Ana's place in it comes
        // from signUp below.
        next.erase("riders");
        next["host"] = Json {{"kind", "club"}, {"club", Json {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x1F2F7DE1}}}};
        backend->get<localbackend::LocalEvents>().add(next);
        backend->get<localbackend::LocalEvents>().signUp("next", ana.userID);
        clubs().add({{"id", "crit"}, {"name", "Crit"}, {"color", 0xE0533D}, {"code", "CRIT"}, {"members", Json::array({Json {{"id", bo.userID}, {"name", "Bo Lind"}, {"role", "owner"}}})}});
        clubs().add({{"id", "open"}, {"name", "Open Road"}, {"color", 0x3BA776}, {"code", "OPENROAD"}, {"everyone", "member"}, {"requests", Json::array({Json {{"id", "dee"}, {"name", "Dee"}}})}});
    }

    VelmoraSession ana;
    VelmoraSession bo;
};

// Reads the seed as Ana and then as Bo, so the same harbour club is seen once by its owner and
// once by its admin.
TEST_F(DeskClubsClientTest, TheRiderSeesTheirClubsWithMembersRequestsAndRidesSplitAtNow)
{
    seed();
    const auto list = await(calls().clubs(Date::fromUnix(noon), ana));
    // Crit is missing because Ana has no place in it, which makes the open club the second entry.
    ASSERT_EQ(list.size(), 2u);

    const DeskClubOverview& harbour = list[0];
    EXPECT_TRUE(harbour.loaded);
    EXPECT_EQ(harbour.club.name, "Harbour Riders");
    EXPECT_EQ(harbour.club.role, DeskClubRole::owner);
    EXPECT_EQ(harbour.club.color, 0x2F7DE1u) << "only the low 24 bits are the colour";
    EXPECT_EQ(harbour.club.code, "HRBR-2345");
    EXPECT_EQ(harbour.club.place, "Tallinn");
    EXPECT_EQ(harbour.club.about, std::optional<std::string>("Evenings on the harbour."));
    EXPECT_EQ(harbour.club.memberCount, 2);
    // Bo is the one member with a "riding" entry, so one of the two counts as riding.
    EXPECT_EQ(harbour.club.ridingCount, std::optional<int>(1));
    ASSERT_EQ(harbour.members.size(), 2u);
    // Ana's user id is replaced by "me" in her own view, and she stands first as in the seed.
    EXPECT_EQ(harbour.members[0].id, "me");
    EXPECT_EQ(harbour.members[1].initials, "BL");
    // The backend sends a course id, and the member row holds the catalogue's name for it.
    EXPECT_EQ(harbour.members[1].ridingCourse, std::optional<std::string>(RouteCatalog::courseName("ec-slovenia-2026-mozjanca")));
    ASSERT_EQ(harbour.club.requests.size(), 1u);
    EXPECT_EQ(harbour.club.requests[0].name, "Cy Paas");
    // The ride is seeded twice, in the club and among the events, but must show once.
    ASSERT_EQ(harbour.upcoming.size(), 1u);
    EXPECT_EQ(harbour.upcoming[0].id, "next");
    EXPECT_TRUE(harbour.upcoming[0].isGoing);
    EXPECT_EQ(harbour.upcoming[0].host.kind, DeskEvent::Host::Kind::club);
    EXPECT_EQ(harbour.upcoming[0].host.id, "harbour");
    ASSERT_EQ(harbour.recent.size(), 1u);
    EXPECT_EQ(harbour.recent[0].id, "last");
    // The two ids in the past ride's riders belong to no seeded member, yet both are counted.
    EXPECT_EQ(harbour.recent[0].signedUp, 2);

    // A member of the open club by its "everyone" role: counted in, named by the e-mail, no
    // requests shown.
    const DeskClubOverview& open = list[1];
    EXPECT_EQ(open.club.role, DeskClubRole::member);
    EXPECT_EQ(open.club.memberCount, 1);
    EXPECT_TRUE(open.club.requests.empty());
    ASSERT_EQ(open.members.size(), 1u);
    EXPECT_EQ(open.members[0].id, "me");
    EXPECT_EQ(open.members[0].name, "ana");

    // Bo sees the crit club he owns and the harbour club as its admin, with its request.
    const auto bos = await(calls().clubs(Date::fromUnix(noon), bo));
    ASSERT_EQ(bos.size(), 3u);
    // The clubs keep the order in which they were seeded, harbour, crit, open, and not the order
    // of their names.
    EXPECT_EQ(bos[0].club.role, DeskClubRole::admin);
    EXPECT_EQ(bos[0].club.requests.size(), 1u);
    // The seeded code has four letters, so there is no second half for a dash to set off.
    EXPECT_EQ(bos[1].club.code, "CRIT");
}

// Parses hand-written JSON without a backend, so it can try shapes that the seed doesn't hold.
TEST(DeskClubsWire, RolesCodesAndOptionalFieldsReadAsTheAppShowsThem)
{
    struct Case {
        const char* role;
        DeskClubRole read;
    };
    // A role the app doesn't know, here "coach", reads as a plain member and not as an error.
    for (const Case& c : {Case {"owner", DeskClubRole::owner}, Case {"admin", DeskClubRole::admin},
                          Case {"member", DeskClubRole::member}, Case {"coach", DeskClubRole::member}}) {
        // The place, the riding count and the about text are left out: a missing place reads as an
        // empty string, a missing count as nullopt.
        const Json wire {{"id", "c"}, {"name", "C"}, {"color", 1}, {"memberCount", 3}, {"role", c.role}, {"code", "ABCD2345"}};
        const DeskClubOverview read {DeskClub::fromAPI(DeskAPIClub::fromJson(wire), {}), {}, {}, {}, false};
        EXPECT_EQ(read.club.role, c.read) << c.role;
        EXPECT_EQ(read.club.code, "ABCD-2345");
        EXPECT_EQ(read.club.place, "");
        EXPECT_EQ(read.club.ridingCount, std::nullopt);
        EXPECT_TRUE(read.members.empty());
    }
    // An empty "riding" object still means the member is riding, on no named course. The course is
    // then present but empty, and the line says just "Riding", which is different from nullopt for
    // someone who isn't riding.
    const Json riding {{"id", "u"}, {"name", "Ida"}, {"role", "member"}, {"riding", Json::object()}};
    EXPECT_EQ(DeskClubMember::fromAPI(DeskAPIMember::fromJson(riding), "me-id").ridingCourse, std::optional<std::string>(""));
    EXPECT_EQ(DeskClubMember::fromAPI(DeskAPIMember::fromJson(riding), "me-id").ridingLine(), std::optional<std::string>("Riding"));
    // The second argument is the rider's own user id. It matches "u" here, so the row becomes
    // "me"; "me-id" above didn't match.
    EXPECT_EQ(DeskClubMember::fromAPI(DeskAPIMember::fromJson(riding), "u").id, "me");
    // Unlike the place, the code is required, so its absence throws.
    const Json noCode {{"id", "c"}, {"name", "C"}, {"color", 1}, {"memberCount", 3}, {"role", "owner"}};
    EXPECT_THROW(DeskAPIClub::fromJson(noCode), JsonError);
}

// Goes through the service without the store's quick change, so what is seen is the backend's own
// answer.
TEST_F(DeskClubsClientTest, AnsweringARequestNeedsAnOwnerOrAdminAndALiveRequest)
{
    seed();
    await(calls().answer("harbour", "cy", true, ana));
    auto list = await(calls().clubs(Date::fromUnix(noon), ana));
    // Cy moves from the requests to the members, which takes the seeded count from 2 to 3.
    EXPECT_EQ(list[0].club.memberCount, 3);
    EXPECT_TRUE(list[0].club.requests.empty());
    // Gone now; a member cannot answer; an id outside the safe set never leaves the app.
    EXPECT_THROW(await(calls().answer("harbour", "cy", false, ana)), std::exception);
    EXPECT_THROW(await(calls().answer("open", "dee", false, ana)), std::exception);
    EXPECT_THROW(await(calls().answer("harbour", "../crit", false, ana)), std::exception);
    // Ignoring a request is a DELETE. Both of these reached the backend once and were refused
    // there: Ana is a plain member of the open club, and Cy's request had already been accepted.
    EXPECT_EQ(backend->requestsTo("DELETE", QStringLiteral("v1/clubs/open/requests/dee")).size(), 1u);
    EXPECT_EQ(backend->requestsTo("DELETE", QStringLiteral("v1/clubs/harbour/requests/cy")).size(), 1u);
}

// The club's rides come from two places, the club's own list and the events hosted for it, and one
// query has to join them.
TEST_F(DeskClubsClientTest, ARideHostedForTheClubIsAmongTheClubsOwnRidesOnce)
{
    seed();
    DeskEventRequest request;
    request.title = "Harbour repeat";
    // Three days on lies within the seven days asked for below, and after "next", so the order of
    // the result is fixed.
    request.startAt = Date::fromUnix(noon + 3 * 86400);
    request.timeZone = "UTC";
    request.routeID = "ec-slovenia-2026-mozjanca";
    request.clubID = "harbour";
    const auto service = calls().calls();
    const DeskAPIEvent hosted = await(service->createEvent(request, ana));

    const auto week = await(service->events(Date::fromUnix(noon), Date::fromUnix(noon + 7 * 86400), std::string("harbour"), ana));
    std::vector<std::string> ids;
    for (const DeskAPIEvent& event : week)
        ids.push_back(event.id);
    EXPECT_EQ(ids, (std::vector<std::string> {"next", hosted.id})) << "the seeded ride listed in both places counts once";
    // The last entry is the hosted ride. Ana never signed up for it; hosting it counts as going.
    EXPECT_TRUE(week.back().isGoing);
    // Not for a club the rider has no place in.
    EXPECT_THROW(await(service->events(Date::fromUnix(noon), std::nullopt, std::string("crit"), ana)), std::exception);
}

// A month of the club's calendar holds every date of a weekly ride in it, each its own event
// of the series, and a later date opens as itself.
TEST_F(DeskClubsClientTest, AWeeklyClubRideShowsEveryDateOfTheMonth)
{
    seed();
    DeskEventRequest request;
    request.title = "Harbour weekly";
    // The first date is one day after noon. The 28 days asked for below then hold days 1, 8, 15
    // and 22, while day 29 falls outside, which makes four.
    request.startAt = Date::fromUnix(noon + 86400);
    request.timeZone = "UTC";
    request.routeID = "ec-slovenia-2026-mozjanca";
    request.clubID = "harbour";
    request.repeats = DeskRepeat {1, DeskRepeat::Unit::week};
    const auto service = calls().calls();
    const DeskAPIEvent hosted = await(service->createEvent(request, ana));

    const auto month = await(service->events(Date::fromUnix(noon), Date::fromUnix(noon + 28 * 86400), std::string("harbour"), ana));
    std::vector<DeskAPIEvent> weekly;
    // "next" lies in the same month, so the dates are picked out by their series id.
    for (const DeskAPIEvent& event : month)
        if (event.seriesId == std::optional(hosted.id))
            weekly.push_back(event);
    ASSERT_EQ(weekly.size(), 4u);
    // The first date keeps the id the event was created with, and that id also names the series.
    EXPECT_EQ(weekly[0].id, hosted.id);
    // Neighbours must differ in id and lie exactly seven days apart, which holds in UTC because no
    // clock change comes between them.
    for (std::size_t i = 1; i < weekly.size(); ++i) {
        EXPECT_NE(weekly[i].id, weekly[i - 1].id);
        EXPECT_EQ(weekly[i].startAt.secondsSince(weekly[i - 1].startAt), 7 * 86400.0);
    }
    std::size_t marked = 0;
    // The same four dates have to survive the conversion into the club's month, where they are
    // told apart from "next" by title.
    for (const DeskEvent& event : DeskClubMonth::fromAPI(month, Date::fromUnix(noon)).upcoming)
        marked += event.title == "Harbour weekly" ? 1 : 0;
    EXPECT_EQ(marked, 4u);
    // Index 2 is the date two weeks after the first. Opening it by its own id must give that date
    // and not the start of the series.
    const DeskAPIEvent third = await(service->event(weekly[2].id, ana));
    EXPECT_EQ(third.startAt, weekly[2].startAt);
    EXPECT_EQ(third.title, "Harbour weekly");
}

// One name everywhere: once Ana names herself in her profile, her club's member list and the
// host line of a ride she hosts carry that name, for the other riders too.
TEST_F(DeskClubsClientTest, ARenamedRiderIsListedUnderTheProfilesNameEverywhere)
{
    seed();
    DeskEventRequest request;
    request.title = "Ana's tempo";
    request.startAt = Date::fromUnix(noon + 3 * 86400);
    request.timeZone = "UTC";
    request.routeID = "ec-slovenia-2026-mozjanca";
    const auto service = calls().calls();
    const DeskAPIEvent hosted = await(service->createEvent(request, ana));
    // The rename comes after the ride was created, so the host's new name can't be one stored with
    // the ride at its creation.
    await(client->updateProfile(Json {{"firstName", "Ana"}, {"lastName", "Kask"}}, ana));

    const auto bos = await(calls().clubs(Date::fromUnix(noon), bo));
    // Found by id and not by position, so the check doesn't hang on the order of Bo's clubs.
    const auto harbour = std::find_if(bos.begin(), bos.end(), [](const DeskClubOverview& o) { return o.club.id == "harbour"; });
    ASSERT_NE(harbour, bos.end());
    std::vector<std::string> names;
    for (const DeskClubMember& member : harbour->members)
        names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string> {"Ana Kask", "Bo Lind"})) << "Bo's seeded name stays: his profile gives none";
    for (const DeskAPIEvent& event : await(service->events(Date::fromUnix(noon), std::nullopt, std::nullopt, bo)))
        if (event.id == hosted.id) {
            // The host's user is optional, so it is asserted before the next line reads through
            // it.
            ASSERT_TRUE(event.host.user.has_value());
            EXPECT_EQ(event.host.user->name, "Ana Kask");
        }
}

// Follows one club from its making to a request by another rider, with the codes and statuses that
// the store's join later turns into texts.
TEST_F(DeskClubsClientTest, ARiderStartsAClubAndAsksToJoinAnotherByItsCode)
{
    seed();
    const DeskClub made = await(calls().createClub("Night Owls", "Tartu", std::nullopt, 0xC8303A, ana));
    EXPECT_EQ(made.name, "Night Owls");
    EXPECT_EQ(made.role, DeskClubRole::owner);
    EXPECT_EQ(made.memberCount, 1);
    EXPECT_EQ(made.about, std::nullopt);
    // Eight letters and the dash.
    EXPECT_EQ(made.code.size(), 9u) << made.code;
    const auto anas = await(calls().clubs(Date::fromUnix(noon), ana));
    const auto owls = std::find_if(anas.begin(), anas.end(), [](const DeskClubOverview& o) { return o.club.name == "Night Owls"; });
    ASSERT_NE(owls, anas.end());
    ASSERT_EQ(owls->members.size(), 1u);
    EXPECT_EQ(owls->members[0].id, "me");
    const auto sent = backend->requestsTo("POST", QStringLiteral("v1/clubs"));
    // The joins haven't happened yet, so the one POST here is the creation.
    ASSERT_EQ(sent.size(), 1u);
    // No about text is null in the body and not an empty string.
    EXPECT_TRUE(Json::parse(sent[0].body.toStdString())["about"].is_null());

    // Bo asks to join it; once asked, he is told so, as is Ana in her own club.
    std::string code = made.code;
    // The dash stands at index 4, as in ABCD-2345; taking it out leaves the eight letters alone.
    code.erase(4, 1);
    EXPECT_EQ(await(calls().joinClub(code, bo)), "Night Owls");
    // Returns what the backend refused with, or nullopt if the join went through.
    const auto refusal = [&](const VelmoraSession& who, const std::string& typed) -> std::optional<DeskSocialRefusal> {
        try {
            await(calls().joinClub(typed, who));
        } catch (const DeskSocialRefusal& refused) {
            return refused;
        }
        return std::nullopt;
    };
    // The empty refusal fills in when none came, so a join that wrongly succeeds fails the
    // comparison and doesn't throw on an empty optional.
    EXPECT_EQ(refusal(bo, code).value_or(DeskSocialRefusal(0, "")).code, "already_requested");
    EXPECT_EQ(refusal(ana, code).value_or(DeskSocialRefusal(0, "")).code, "already_member");
    EXPECT_EQ(refusal(ana, "ZZZZ9999").value_or(DeskSocialRefusal(0, "")).status, 404);
    // Ana sees Bo asking.
    const auto mine = await(calls().clubs(Date::fromUnix(noon), ana));
    // The new club is last in Ana's list. Bo asked twice, but the refused second try leaves one
    // request.
    ASSERT_EQ(mine.back().club.requests.size(), 1u);
    // Bo isn't in the seed for this club and has no profile name, so he appears under the first
    // part of his e-mail address.
    EXPECT_EQ(mine.back().club.requests[0].name, "bo");
}

// The shared lists over the live calls.
class DeskSocialClubsTest : public DeskClubsClientTest {
protected:
    void SetUp() override
    {
        DeskClubsClientTest::SetUp();
        // The session function reads signedIn and rider at each call, so a test signs out or
        // changes rider by setting them, without giving the store a new service.
        social.setService(
            std::make_shared<const DeskSocialClient>(*client),
            [this]() -> std::optional<VelmoraSession> { return signedIn ? std::optional(*rider) : std::nullopt; },
            scheduler);
    }
    // Counts the list requests the backend has received, which shows whether a refresh asked for
    // anything at all.
    std::size_t loads() const { return backend->requestsTo("GET", QStringLiteral("v1/clubs")).size(); }

    bool signedIn = true;
    // Points at the session and doesn't copy it, because ana gets its value later, in SetUp.
    VelmoraSession* rider = &ana;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date::fromUnix(noon));
    // Declared last and so destroyed first, while the fields its session function reads are still
    // there.
    DeskSocial social;
};

// Covers the difference between the rider's choice and the club that is shown.
TEST_F(DeskSocialClubsTest, ClubsLoadWithTheEventsAndTheFirstIsShownUntilAnotherIsChosen)
{
    seed();
    await(social.refresh());
    ASSERT_TRUE(social.hasLoaded()) << social.loadErrorText().toStdString();
    ASSERT_EQ(social.clubs().size(), 2u);
    ASSERT_NE(social.selectedClub(), nullptr);
    // Nothing has been chosen yet, so the first club stands in.
    EXPECT_EQ(social.selectedClub()->club.id, "harbour");
    // Club hosts take their names from the clubs.
    EXPECT_EQ(social.hostName(social.clubs()[0].upcoming[0]), "Harbour Riders");
    social.setSelectedClubID("open");
    EXPECT_EQ(social.selectedClub()->club.id, "open");
    // A choice the rider is not in shows the first.
    social.setSelectedClubID("crit");
    EXPECT_EQ(social.selectedClub()->club.id, "harbour");
    // Lookups by id don't fall back to the first club as selectedClub does; an unknown id gives
    // null or nullopt.
    EXPECT_EQ(social.overview("crit"), nullptr);
    EXPECT_EQ(social.club("crit"), std::nullopt);
}

// A club's own rides (planned on the club, not hosted as events) are among the events its members
// see: the club's events tab lists them, and a rider outside the club sees none of them.
TEST_F(DeskSocialClubsTest, AClubsOwnRidesReachItsEventsTabAndOnlyItsMembers)
{
    // These rides exist just in their clubs' own lists. Nothing is added to the backend's events,
    // and seed isn't used.
    clubs().add({{"id", "tempo"}, {"name", "Tuesday Tempo"}, {"color", 0x3BA776}, {"code", "TMPO4321"}, {"members", Json::array({Json {{"id", ana.userID}, {"name", "Ana Berg"}, {"role", "owner"}}})}, {"events", Json::array({clubRide("tue", "2023-11-21T18:00:00Z")})}});
    clubs().add({{"id", "crit"}, {"name", "Crit"}, {"color", 0xE0533D}, {"code", "CRIT"}, {"members", Json::array({Json {{"id", bo.userID}, {"name", "Bo Lind"}, {"role", "owner"}}})}, {"events", Json::array({clubRide("fri", "2023-11-17T18:00:00Z")})}});
    await(social.refresh());
    ASSERT_TRUE(social.hasLoaded()) << social.loadErrorText().toStdString();
    // No openClub here: the refresh alone has to bring the club's rides.
    const DeskClubOverview* tempo = social.overview("tempo");
    ASSERT_NE(tempo, nullptr);
    std::vector<std::string> listed;
    for (const DeskEvent& event : tempo->upcoming)
        listed.push_back(event.id);
    EXPECT_EQ(listed, (std::vector<std::string> {"tue"}));
    EXPECT_EQ(social.hostName(tempo->upcoming.back()), "Tuesday Tempo");
    // Bo's club has a ride in the coming days as well, which must stay out of Ana's home.
    for (const DeskEvent& event : social.home().upcoming)
        EXPECT_NE(event.id, "fri") << "a ride of a club Ana is not in";
}

// A logo the rider saves is kept in the logo folder under a name of the app's own, whatever id the
// backend gave the club, and only the rider may read the folder and the file.
TEST_F(DeskSocialClubsTest, ASavedLogoStaysInsideAPrivateFolderWhateverTheClubID)
{
    // Removes the folder and everything in it when the test ends, so it has to outlive the last
    // check.
    QTemporaryDir home;
    const std::filesystem::path root(home.path().toStdString());
    // Two levels below the root, so an id that climbs with ".." would still land in the tree
    // counted at the end: "../../escape" from here is root/escape.
    const std::filesystem::path folder = root / "cache" / "ClubLogos";
    social.setLogoCache(folder);
    // The role "owner" for everyone makes Ana an owner of all four, so the backend accepts her
    // logos.
    for (const char* id : {"../../escape", "../ClubLogos-../x", "/tmp/abs", "harbour"})
        clubs().add({{"id", id}, {"name", "Club"}, {"color", 7}, {"code", "ABCD2345"}, {"everyone", "owner"}});
    await(social.refresh());
    ASSERT_TRUE(social.hasLoaded()) << social.loadErrorText().toStdString();
    const QByteArray png = realPng();
    for (const char* id : {"../../escape", "../ClubLogos-../x", "/tmp/abs", "harbour"}) {
        ASSERT_NE(social.club(id), std::nullopt) << id;
        // The file is already written when setLogo returns; the task covers the backend's part of
        // the save.
        if (auto saving = social.setLogo(id, png))
            await(std::move(*saving));
    }
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++kept;
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        // The mask leaves out the set-id and sticky bits, so just the rights of owner, group and
        // others are compared.
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << entry.path();
    }
    EXPECT_EQ(kept, 4u);
    // The folder also needs the owner's execute right, without which its files couldn't be
    // reached.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    // Nothing was written anywhere else.
    std::size_t files = 0;
    // Walks the whole tree, so a file put beside the logo folder would raise the count above four.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 4u);
}

TEST_F(DeskSocialClubsTest, AFailedClubsLoadShowsWhyAndKeepsNoClubs)
{
    seed();
    // The fault holds until clearFaults, so the refresh after that shows the store recovering
    // without being built anew.
    localbackend::LocalFault fault;
    fault.status = 500;
    backend->fail("GET", QStringLiteral("v1/clubs"), fault);
    await(social.refresh());
    EXPECT_FALSE(social.loadErrorText().isEmpty());
    EXPECT_TRUE(social.clubs().empty());
    // With no clubs there is no first one to fall back to, so the result is null.
    EXPECT_EQ(social.selectedClub(), nullptr);
    backend->clearFaults();
    await(social.refresh());
    EXPECT_TRUE(social.loadErrorText().isEmpty());
    EXPECT_EQ(social.clubs().size(), 2u);
}

// Goes through one store in three states: Ana signed in, Bo in her place, and nobody.
TEST_F(DeskSocialClubsTest, SignedOutNothingIsAskedAndAnotherAccountStartsAfresh)
{
    seed();
    await(social.refresh());
    social.setSelectedClubID("open");
    ASSERT_EQ(social.clubs().size(), 2u);

    // Bo signs in instead: Ana's clubs and choice go before his arrive.
    rider = &bo;
    // Changing rider alone tells the store nothing, so the switch has to be announced. The checks
    // after it run before any refresh, so they see what the switch itself cleared.
    social.accountDidChange();
    EXPECT_TRUE(social.clubs().empty());
    EXPECT_EQ(social.selectedClubID(), std::nullopt);
    await(social.refresh());
    // Bo has a place in all three seeded clubs, Ana in two.
    EXPECT_EQ(social.clubs().size(), 3u);

    signedIn = false;
    social.accountDidChange();
    EXPECT_TRUE(social.clubs().empty());
    // Counted just before the signed-out refresh, so an equal number afterwards means that no
    // request went out.
    const auto before = loads();
    await(social.refresh());
    EXPECT_EQ(loads(), before);
}

// The home follows the reminders whenever the lists change while they count as loaded; a rider
// switch marks them unloaded before it clears them, so the next rider's schedule never takes the
// reminders of the rider before.
TEST_F(DeskSocialClubsTest, AnotherRidersReminderIsNeverScheduledAtASwitch)
{
    seed();
    await(social.refresh());
    const auto ids = [](const std::vector<DeskEventReminder>& reminders) {
        std::vector<std::string> out;
        for (const auto& r : reminders)
            out.push_back(r.eventID);
        return out;
    };
    // Makes sure there is a reminder to leak; with none, the checks below would hold without
    // proving anything.
    ASSERT_EQ(ids(social.reminders()), std::vector<std::string> {"next"}) << "Ana goes to the club ride";

    std::vector<std::vector<std::string>> scheduled;
    // Does what a listener that keeps a schedule does: takes the reminders at each signal, but
    // only while the lists count as loaded.
    const auto follow = [&] {
        if (social.hasLoaded())
            scheduled.push_back(ids(social.reminders()));
    };
    // These connections are direct, so follow runs inside each emit and sees the states between
    // the steps of accountDidChange, not just the last one.
    QObject::connect(&social, &DeskSocial::eventsChanged, follow);
    QObject::connect(&social, &DeskSocial::loadedChanged, follow);
    rider = &bo;
    social.accountDidChange();
    // The message is built only when the check fails, and then seen isn't empty, so front() has
    // something to return.
    for (const auto& seen : scheduled)
        EXPECT_TRUE(seen.empty()) << "Ana's " << seen.front() << " scheduled for Bo";
    await(social.refresh());
    ASSERT_TRUE(social.hasLoaded());
    EXPECT_TRUE(social.reminders().empty());
    // Checked again because Bo's refresh has sent more signals since.
    for (const auto& seen : scheduled)
        EXPECT_TRUE(seen.empty()) << "Ana's " << seen.front() << " scheduled for Bo";
}

// Runs an accepted answer, a refused one and then the life of the notice that the refusal leaves.
TEST_F(DeskSocialClubsTest, AnAnsweredRequestChangesTheClubAtOnceAndARefusalPutsItBackUnderANotice)
{
    seed();
    await(social.refresh());
    // Members and requests come with opening a club, and without its request answerRequest would
    // find nothing to answer.
    await(social.openClub("harbour"));
    await(social.openClub("open"));
    // The returned task is dropped and no event loop runs before the checks that follow, so they
    // see the quick change and not the backend's answer.
    social.answerRequest("harbour", "cy", true);
    const DeskClubOverview* harbour = social.overview("harbour");
    ASSERT_NE(harbour, nullptr);
    EXPECT_TRUE(harbour->club.requests.empty());
    EXPECT_EQ(harbour->club.memberCount, 3);
    ASSERT_EQ(harbour->members.size(), 3u);
    EXPECT_EQ(harbour->members.back().name, "Cy Paas");
    // Turns the event loop until the call has reached the backend, since nothing awaits the task.
    ASSERT_TRUE(runUntil([&] { return backend->requestsTo("POST", QStringLiteral("v1/clubs/harbour/requests/cy/accept")).size() == 1u; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(social.noticeText().isEmpty());

    // As a plain member Ana may not answer in the open club: the request comes back with why.
    DeskClubOverview open = *social.overview("open");
    // The backend shows a plain member no requests, so Dee's is put into the store by hand. The
    // open club is the second of Ana's two, hence all[1].
    open.club.requests.push_back({"dee", "Dee", "D", DeskClubRole::member, std::nullopt});
    auto all = social.clubs();
    all[1] = open;
    social.fill(social.home().upcoming, all);
    social.answerRequest("open", "dee", false);
    // Gone at once, although the backend is going to refuse.
    EXPECT_TRUE(social.overview("open")->club.requests.empty());
    ASSERT_TRUE(runUntil([&] { return !social.noticeText().isEmpty(); }));
    // The undo has put the whole club back, with the request in it.
    EXPECT_EQ(social.overview("open")->club.requests.size(), 1u);

    // Unseen, the notice waits; shown, it goes by itself after its time, not before.
    scheduler->advance(DeskSocial::noticeSeconds * 2);
    // No amount of time ends the notice before expireNotice has been called for it.
    ASSERT_FALSE(social.noticeText().isEmpty());
    const ScheduledWork shown = social.expireNotice(social.noticeText().toStdString());
    // One second short and then the last second, which pins the end to exactly noticeSeconds.
    scheduler->advance(DeskSocial::noticeSeconds - 1);
    EXPECT_FALSE(social.noticeText().isEmpty());
    scheduler->advance(1);
    EXPECT_TRUE(social.noticeText().isEmpty());
}

// Creates as Ana and joins as Bo through the same store, comparing the very texts a page shows.
TEST_F(DeskSocialClubsTest, ACreatedClubIsShownAtOnceAndJoiningSaysWhatCameOfIt)
{
    seed();
    await(social.refresh());
    // Spaces and a line break around the texts, and an about text of blanks alone, which must come
    // out as none.
    await(social.createClub("  Night Owls \n", " Tartu ", "   ", 0x2F5FB8));
    ASSERT_EQ(social.clubs().size(), 3u);
    ASSERT_NE(social.selectedClub(), nullptr);
    EXPECT_EQ(social.selectedClub()->club.name, "Night Owls");
    EXPECT_EQ(social.selectedClub()->club.place, "Tartu");
    EXPECT_EQ(social.selectedClub()->club.about, std::nullopt);
    const std::string code = social.selectedClub()->club.code;

    struct Case {
        const char* typed;
        DeskSocial::JoinOutcome outcome;
    };
    // The switch isn't announced to the store. join asks for the session at each call and doesn't
    // look at the lists, so the new rider is enough.
    rider = &bo;
    // The order counts: the first use of the new club's code makes the request, and the second is
    // refused because of it. Bo is already an admin of the harbour club, and "abc" falls at the
    // length check.
    for (const Case& c : {Case {"abc", {false, "Codes have 8 letters and numbers, like ABCD-2345."}},
                          Case {"ZZZZ-9999", {false, "No club has that code. Check it and try again."}},
                          Case {code.c_str(), {true, "Night Owls"}},
                          Case {code.c_str(), {false, "You've already asked to join. A club admin will let you in."}},
                          Case {"hrbr-2345", {false, "You're already in this club."}}})
        EXPECT_EQ(await(social.join(c.typed)), c.outcome) << c.typed;

    signedIn = false;
    // The code has its full eight characters, so it passes the length check and reaches the one
    // for a session.
    EXPECT_EQ(await(social.join("ABCD-2345")), (DeskSocial::JoinOutcome {false, "Sign in to join a club."}));
    // Caught by hand so that the text can be compared, and not just the fact that something was
    // thrown.
    try {
        await(social.createClub("Night Owls", "Tartu", "", 0));
        ADD_FAILURE() << "created while signed out";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Sign in to create a club.");
    }
}

// Moves the manual clock by hand, so the tests of the notice's time don't wait.
TEST_F(DeskSocialClubsTest, ANoticesTimeRunsWhileAPageShowsItAndOnlyForItsText)
{
    // A time for a text that no longer shows leaves the notice alone.
    social.setNoticeText(QStringLiteral("first"));
    ScheduledWork first = social.expireNotice("first");
    scheduler->advance(4);
    social.setNoticeText(QStringLiteral("second"));
    // The second text starts its own time, four seconds after the first.
    const ScheduledWork second = social.expireNotice("second");
    // The first text's time runs out within this step, four seconds having passed already, and
    // must not take the second text with it.
    scheduler->advance(DeskSocial::noticeSeconds - 1);
    EXPECT_EQ(social.noticeText(), QStringLiteral("second"));
    scheduler->advance(1);
    EXPECT_TRUE(social.noticeText().isEmpty());

    // The page went before the time ran out: the notice waits for the next page.
    social.setNoticeText(QStringLiteral("third"));
    ScheduledWork third = social.expireNotice("third");
    scheduler->advance(3);
    // Stands for the page going away: the text stays, and just its time stops.
    third.cancel();
    scheduler->advance(DeskSocial::noticeSeconds * 2);
    EXPECT_EQ(social.noticeText(), QStringLiteral("third"));

    // Dismissed early: nothing comes back when its time would have run out.
    third = social.expireNotice("third");
    // The time for "third" is still running when the text is emptied, so it ends with nothing left
    // to clear.
    social.setNoticeText(QString());
    scheduler->advance(DeskSocial::noticeSeconds * 2);
    EXPECT_TRUE(social.noticeText().isEmpty());
}

// The quick change and its undo both happen inside the one call, with no backend involved.
TEST_F(DeskSocialClubsTest, WithoutASignedInRiderAnAnswerIsTakenBackAtOnce)
{
    // Built by hand and given to the store with fill, since signed out nothing could be loaded.
    DeskClubOverview club;
    club.club.id = "c";
    club.club.role = DeskClubRole::owner;
    club.club.requests.push_back({"cy", "Cy", "C", DeskClubRole::member, std::nullopt});
    social.fill({}, {club});
    signedIn = false;
    social.answerRequest("c", "cy", true);
    // No event loop has run since the call, so the undo must have happened before answerRequest
    // returned.
    EXPECT_EQ(social.overview("c")->club.requests.size(), 1u);
    // Accepting had added Cy as a member, and restoring the saved club takes that back too.
    EXPECT_TRUE(social.overview("c")->members.empty());
    // Nobody refused anything, so no notice is shown.
    EXPECT_TRUE(social.noticeText().isEmpty());
}

} // namespace
} // namespace tarvik
