// The seventeen events and clubs calls against the local backend over HTTPS: each one's answer,
// the refusals with their codes, faults on demand, and identifiers checked before any traffic.

#include "account/VelmoraSyncError.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/DeskClub.h"
#include "events/DeskEvent.h"
#include "events/DeskSocialRefusal.h"
#include "events/live/DeskSocialClient.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"

#include <QDateTime>

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

// A small real PNG, as the logo sheet would put.
QByteArray realPng()
{
    // The buffer writes straight into `bytes`, so the array holds the whole encoded file once
    // `save` returns.
    QImage square(64, 64, QImage::Format_RGB32);
    square.fill(QColor(0x2F, 0x7D, 0xE1));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return bytes;
}

using testing_support::await;

// Counts from the real clock, in whole seconds, and may lie in the past: 5 gives now plus 18,000
// s, -0.1 gives six minutes ago. The text is UTC and ends in "Z".
std::string inHours(double hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(static_cast<qint64>(hours * 3600)).toString(Qt::ISODate).toStdString();
}

// Three riders with different rights in one club, and two coming rides. The tests tell the riders
// apart by the session they pass, not by separate clients.
class DeskSocialClientTest : public testing_support::VelmoraBackendTest {
protected:
    // The sign-ins come before the records, because the club's member list is written with the
    // user ids those sessions carry.
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        ana = sessionFor("ana@example.com");
        bo = sessionFor("bo@example.com");
        cy = sessionFor("cy@example.com");
        // Ana owns the harbour club, Bo helps run it, Cy rides in it, Dee asks to join.
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", ana.userID}, {"name", "Ana Berg"}, {"role", "owner"}}, Json {{"id", bo.userID}, {"name", "Bo Lind"}, {"role", "admin"}}, Json {{"id", cy.userID}, {"name", "Cy Paas"}, {"role", "member"}, {"riding", Json {{"course", "no-such-course.scenery"}}}}})}, {"requests", Json::array({Json {{"id", "dee"}, {"name", "Dee Rand"}}})}, {"events", Json::array({Json {{"id", "club-ride"}, {"title", "Club ride"}, {"kind", "group_ride"}, {"startAt", inHours(5)}, {"minutes", 60}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"visibility", "club"}, {"riders", Json::array({ana.userID})}}})}});
        // Starts two hours before the club's ride, so it lists first although it is added last.
        // Its single spot lets one sign-up fill it.
        events().add({{"id", "open-ride"}, {"title", "Open ride"}, {"kind", "race"}, {"startAt", inHours(3)}, {"minutes", 30}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}, {"spots", 1}});
    }
    localbackend::LocalClubs& clubs() const { return backend->get<localbackend::LocalClubs>(); }
    localbackend::LocalEvents& events() const { return backend->get<localbackend::LocalEvents>(); }
    DeskSocialClient calls() const { return DeskSocialClient(*client); }
    // A valid request a test can bend: one day ahead, so not yet started, and repeating every
    // second week. With a club id the club hosts it, and the members' audience comes back as
    // visibility "club".
    DeskEventRequest ride(const std::string& title, std::optional<std::string> club = std::nullopt) const
    {
        DeskEventRequest request;
        request.title = title;
        request.startAt = Date::systemNow().addingSeconds(86400);
        request.timeZone = "Europe/Tallinn";
        request.routeID = "ec-slovenia-2026-mozjanca";
        request.clubID = std::move(club);
        request.audience = DeskEvent::Audience::members;
        request.repeats = DeskRepeat {2, DeskRepeat::Unit::week};
        return request;
    }

    VelmoraSession ana, bo, cy;
};

TEST_F(DeskSocialClientTest, ClubCallsAnswerTheirRecords)
{
    const auto list = await(calls().clubs(ana));
    ASSERT_EQ(list.size(), 1u);
    // The role is that of the rider asking, not a property of the club: the same list asked by Cy
    // would not say owner.
    EXPECT_EQ(list[0].role, "owner");
    // The wire carries the code as eight plain characters; the dash after the fourth is put in for
    // showing.
    EXPECT_EQ(DeskClub::fromAPI(list[0], {}).code, "HRBR-2345");

    const auto detail = await(calls().club("harbour", ana));
    ASSERT_EQ(detail.members.size(), 3u);
    ASSERT_EQ(detail.requests.size(), 1u);
    // The rider's own record is known by comparing ids and is renamed "me"; the other members keep
    // theirs.
    const DeskClubMember mine = DeskClubMember::fromAPI(detail.members[0], ana.userID);
    EXPECT_EQ(mine.id, "me");
    // A course that does not exist is passed through as it stands; reading the member does not
    // look it up.
    EXPECT_EQ(DeskClubMember::fromAPI(detail.members[2], ana.userID).ridingCourse, std::optional<std::string>("no-such-course.scenery"));
    EXPECT_TRUE(await(calls().club("harbour", cy)).requests.empty()) << "only owners and admins see who asks";

    // Bo may accept because he is an admin. The one who asked comes in as a plain member, whoever
    // let them in.
    const DeskAPIMember dee = await(calls().acceptRequest("harbour", "dee", bo));
    EXPECT_EQ(dee.role, "member");
    EXPECT_EQ(await(calls().setRole("harbour", "dee", DeskClubRole::admin, ana)).role, "admin");
    EXPECT_EQ(await(calls().setRole("harbour", "dee", DeskClubRole::owner, ana)).role, "member") << "owner is sent as member";
    // With Dee gone again the club is back at its three members, which the steps below build on.
    await(calls().removeMember("harbour", "dee", ana));
    EXPECT_EQ(await(calls().club("harbour", ana)).members.size(), 3u);

    // From here on Bo is the owner and Ana an admin, so the calls after this one rely on the new
    // roles.
    const DeskAPIClub handed = await(calls().transferOwnership("harbour", bo.userID, ana));
    EXPECT_EQ(handed.role, "admin") << "the rider stays on as an admin";
    await(calls().leaveClub("harbour", cy));
    EXPECT_TRUE(await(calls().clubs(cy)).empty());
    // Leaving uses the same route as removing a member, with "me" in place of the user id. Dee's
    // removal is in the same list, hence the last request.
    EXPECT_EQ(backend->requestsTo("DELETE", QStringLiteral("v1/clubs/{club}/members/{user}")).back().rawPath,
              QStringLiteral("v1/clubs/harbour/members/me"));

    const DeskAPIClub made = await(calls().createClub("Night Owls", "Tartu", std::nullopt, 0x123456, cy));
    EXPECT_EQ(made.role, "owner");
    // Eight characters, as the wire has them, without the dash.
    EXPECT_EQ(made.code.size(), 8u);
    // The code may be typed loosely: " hrbr-2345 " loses its spaces and its dash and goes out in
    // capitals as HRBR2345.
    EXPECT_EQ(await(calls().joinClub(" hrbr-2345 ", cy)).name, "Harbour Riders");
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/clubs/join")).back().json()["code"], "HRBR2345");
    // Cy left the club above, so his joining has only opened a request, and that is what Bo turns
    // down. The call has no answer to check: it passes by not throwing.
    await(calls().ignoreRequest("harbour", cy.userID, bo));
}

TEST_F(DeskSocialClientTest, TheLogoGoesUpAsARawPngWithoutTheDisplayHeaderAndComesDownAgain)
{
    QImage square(512, 512, QImage::Format_RGB32);
    square.fill(QColor(0x2F, 0x7D, 0xE1));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(square.save(&buffer, "PNG"));
    }
    const DeskAPIClub shown = await(calls().setLogo("harbour", png, ana));
    ASSERT_TRUE(shown.logoUrl.has_value());
    EXPECT_EQ(DeskClub::fromAPI(shown, {}).logoURL, shown.logoUrl) << "the backend's own https address";
    const auto put = backend->requestsTo("PUT", QStringLiteral("v1/clubs/{club}/logo"));
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0].header("content-type"), "image/png");
    // Byte for byte the file that was handed in: the client sends the picture raw, not wrapped in
    // JSON or base64.
    EXPECT_EQ(put[0].body, png);
    EXPECT_TRUE(put[0].header("x-velmora-display").isEmpty());
    // An empty optional takes the logo away, and the club in the answer no longer names one.
    EXPECT_FALSE(await(calls().setLogo("harbour", std::nullopt, ana)).logoUrl.has_value());
    EXPECT_TRUE(backend->requestsTo("DELETE", QStringLiteral("v1/clubs/{club}/logo"))[0].body.isEmpty());
}

// A logo is kept as its pixels encoded anew: 64 zTXt chunks that would inflate to 64 MB in every
// member's app are gone from what comes down, and bytes that are no picture are refused.
TEST_F(DeskSocialClientTest, AnUploadedLogoIsKeptAsItsPixelsAlone)
{
    QImage square(512, 512, QImage::Format_RGB32);
    square.fill(QColor(0xF5, 0xB7, 0x00));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(square.save(&buffer, "PNG"));
    }
    QByteArray texts;
    // `qCompress` puts the unpacked length in four bytes ahead of the zlib stream. A PNG text
    // chunk holds the bare stream, so those four are cut off. One stream unpacks to 1,048,576
    // letters, and 64 of them make the 64 MB.
    const QByteArray stream = qCompress(QByteArray(1 << 20, 'a'), 9).mid(4);
    for (int i = 0; i < 64; ++i) {
        // The chunk's data is a keyword, a zero byte that ends it, a zero for the compression
        // method, then the stream. The number keeps the 64 keywords different.
        const QByteArray body = "Comment" + QByteArray::number(i) + QByteArray(2, '\0') + stream;
        QByteArray chunk(4, '\0');
        // A PNG chunk opens with its length in big-endian order, counting the data alone and
        // neither the four-letter type nor the checksum.
        qToBigEndian<quint32>(quint32(body.size()), chunk.data());
        // The last four bytes stand where the checksum goes and are left at zero.
        chunk += "zTXt" + body + QByteArray(4, '\0');
        texts += chunk;
    }
    QByteArray hostile = png;
    // Byte 33 is the first place a chunk may follow the header: 8 bytes of signature, then the
    // IHDR chunk with 4 for its length, 4 for its type, 13 of data and 4 of checksum.
    hostile.insert(33, texts);
    ASSERT_TRUE(await(calls().setLogo("harbour", hostile, ana)).logoUrl.has_value());
    QByteArray kept;
    // Read from the backend's stored state and not from a download: the logo is kept there as
    // base64 text in the club's record.
    for (const auto& club : backend->state()["clubs"]["clubs"])
        if (club.value("id", std::string()) == "harbour")
            kept = QByteArray::fromBase64(QByteArray::fromStdString(club.value("logoPng", std::string())));
    // This would hold for an empty array too, so a club that was not found shows up only at the
    // size check below.
    EXPECT_FALSE(kept.contains("zTXt"));
    // Encoding anew need not give the same bytes, so up to 1,023 more than the plain picture are
    // let through; the added chunks would take far more.
    EXPECT_LT(kept.size(), png.size() + 1024);
    const QImage back = QImage::fromData(kept, "PNG");
    EXPECT_EQ(back.size(), QSize(512, 512));
    EXPECT_TRUE(back.textKeys().isEmpty());
    // Twelve bytes, the 8 of the PNG signature and four dots: a right beginning alone does not
    // make a picture. The length is given outright and not left to be measured.
    EXPECT_THROW(await(calls().setLogo("harbour", QByteArray("\x89PNG\r\n\x1a\n....", 12), ana)), std::exception);
}

// A ride a club hosts names the club as it is now: once it has a logo, every list carries it.
TEST_F(DeskSocialClientTest, AClubHostedRideCarriesTheClubsLogo)
{
    // Made while the club has no logo; this ride shows below that the host is not frozen at
    // creation.
    const DeskAPIEvent before = await(calls().createEvent(ride("Harbour tempo", std::string("harbour")), bo));
    ASSERT_TRUE(before.host.club.has_value());
    EXPECT_FALSE(before.host.club->logoUrl.has_value());

    const QByteArray png = realPng();
    const std::optional<std::string> logo = await(calls().setLogo("harbour", png, ana)).logoUrl;
    ASSERT_TRUE(logo.has_value());
    const DeskAPIEvent after = await(calls().createEvent(ride("Harbour sprint", std::string("harbour")), bo));
    ASSERT_TRUE(after.host.club.has_value());
    EXPECT_EQ(after.host.club->logoUrl, logo);
    const auto listed = await(calls().events(std::nullopt, std::nullopt, std::string("harbour"), cy));
    // The club's ride from SetUp and the two made here. Repeating rides count once each, since no
    // range of dates is asked for.
    ASSERT_EQ(listed.size(), 3u);
    for (const DeskAPIEvent& event : listed) {
        ASSERT_TRUE(event.host.club.has_value()) << event.id;
        EXPECT_EQ(event.host.club->logoUrl, logo) << event.id;
    }
}

TEST_F(DeskSocialClientTest, EventCallsAnswerTheirRecords)
{
    // Ana's events: the open ride and her club's coming ride.
    const auto all = await(calls().events(std::nullopt, std::nullopt, std::nullopt, ana));
    // Sorted by start and not by the order of adding: the open ride is three hours off, the club's
    // five.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, "open-ride");
    EXPECT_EQ(all[1].id, "club-ride");
    // Filters that are not given are left out of the query, not sent empty.
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/events")).back().queryItems.isEmpty());
    const auto club = await(calls().events(std::nullopt, std::nullopt, std::string("harbour"), ana));
    ASSERT_EQ(club.size(), 1u);
    EXPECT_EQ(DeskEvent::fromAPI(club[0]).host, DeskEvent::Host::club("harbour"));
    const auto sent = backend->requestsTo("GET", QStringLiteral("v1/events")).back().queryItems;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "club");
    // The two moments are 86,400 s apart, one day from 18:30 UTC on 1 March 2025.
    await(calls().events(Date::fromUnix(1'740'853'800), Date::fromUnix(1'740'940'200), std::nullopt, ana));
    const auto dated = backend->requestsTo("GET", QStringLiteral("v1/events")).back().queryItems;
    ASSERT_EQ(dated.size(), 2u);
    // Compared before decoding, so the colons show as %3A. The milliseconds are written even when
    // they are zero.
    EXPECT_EQ(dated[0], qMakePair(QByteArray("from"), QByteArray("2025-03-01T18%3A30%3A00.000Z")));
    EXPECT_EQ(dated[1].first, "to");

    const DeskAPIEvent hosted = await(calls().createEvent(ride("Harbour tempo", std::string("harbour")), bo));
    // Bo did not found the club: as an admin he may host in its name and manage what he hosts.
    EXPECT_EQ(hosted.canManage, std::optional(true));
    EXPECT_TRUE(hosted.isGoing) << "the host rides their own ride";
    EXPECT_EQ(hosted.going, std::optional(1));
    EXPECT_EQ(hosted.visibility, "club");
    ASSERT_TRUE(hosted.rule.has_value());
    EXPECT_EQ(hosted.rule->every, 2);
    EXPECT_EQ(await(calls().event(hosted.id, ana)).title, "Harbour tempo");
    // An edit of a repeating ride is an edit of its listed date: that date stands on its own, the
    // series goes on under an id of its own.
    const DeskAPIEvent edited = await(calls().updateEvent(hosted.id, ride("Harbour tempo II"), bo));
    EXPECT_EQ(edited.title, "Harbour tempo II");
    EXPECT_FALSE(edited.rule.has_value());
    std::string series;
    // The answer to the edit gives only the date that was cut loose. The rest of the series is
    // looked for in the backend's store by its old title, which the edit did not touch.
    for (const Json& stored : events().events())
        if (stored.value("title", std::string()) == "Harbour tempo")
            series = stored.value("id", std::string());
    // Stops here when no series is found, since the lookups below dereference what `find` gives
    // back for this id.
    ASSERT_FALSE(series.empty());
    // Ana is not the host, so her place really is taken and given up again. Both answers carry the
    // event, which lets the flag be read directly.
    EXPECT_TRUE(await(calls().setGoing(hosted.id, true, ana))->isGoing);
    EXPECT_FALSE(await(calls().setGoing(hosted.id, false, ana))->isGoing);
    // A repeating ride loses only the date cancelled: the series goes on from its next one.
    const std::string startAt = (*events().find(series))["startAt"];
    // The start was copied out before this call, because cancelling changes the stored record
    // itself and the old date would be gone.
    await(calls().cancelEvent(series, bo));
    ASSERT_NE(events().find(series), nullptr);
    const QDateTime was = QDateTime::fromString(QString::fromStdString(startAt), Qt::ISODateWithMs);
    const QDateTime now = QDateTime::fromString(QString::fromStdString((*events().find(series))["startAt"]), Qt::ISODateWithMs);
    // The rule is every 2 weeks, so the next date lies 2 x 7 = 14 days on.
    EXPECT_EQ(was.daysTo(now), 14) << "every second week";
    // A ride that does not repeat is gone.
    DeskEventRequest once = ride("One evening", std::string("harbour"));
    // Without the rule the same cancel removes the record, as there is no later date to move on
    // to.
    once.repeats.reset();
    const DeskAPIEvent single = await(calls().createEvent(once, bo));
    await(calls().cancelEvent(single.id, bo));
    EXPECT_EQ(events().find(single.id), nullptr);
}

// A weekly ride that began more than two years before the month shown still lists every one of its
// dates in that month, and each date opens as itself.
TEST_F(DeskSocialClientTest, ARepeatingRideListsTheDatesOfTheMonthShownHoweverOldTheSeries)
{
    // Reads ISO text with whole seconds; the "Z" in the text is what makes it UTC and not the
    // machine's own time zone.
    const auto at = [](const char* text) {
        return Date::fromUnix(static_cast<double>(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toSecsSinceEpoch()));
    };
    clubs().add({{"id", "tuesdays"}, {"name", "Tuesday Club"}, {"color", 0x2F7DE1}, {"code", "TUES2345"}, {"members", Json::array({Json {{"id", cy.userID}, {"name", "Cy Paas"}, {"role", "owner"}}})}, {"events", Json::array()}});
    // 2 January 2024 is a Tuesday, and 3 March 2026 is 791 days later, exactly 113 weeks, so the
    // rule lands on the Tuesdays of the month asked for.
    events().add({{"id", "tuesday"}, {"title", "Tuesday ride"}, {"kind", "group_ride"}, {"startAt", "2024-01-02T18:00:00.000Z"}, {"minutes", 60}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"visibility", "club"}, {"host", Json {{"kind", "club"}, {"club", Json {{"id", "tuesdays"}}}}}, {"rule", Json {{"every", 1}, {"unit", "week"}}}});
    const auto march = await(calls().events(at("2026-03-01T00:00:00Z"), at("2026-04-01T00:00:00Z"), std::string("tuesdays"), cy));
    std::vector<std::string> ids;
    for (const DeskAPIEvent& event : march)
        ids.push_back(event.id);
    // A later date's id is the series' id, "_on_" and the day as year, month and day. March 2026
    // has five Tuesdays, the 3rd to the 31st.
    EXPECT_EQ(ids, (std::vector<std::string> {"tuesday_on_20260303", "tuesday_on_20260310", "tuesday_on_20260317",
                                              "tuesday_on_20260324", "tuesday_on_20260331"}));
    // The comparison above does not stop the test, so the length is settled here before the first
    // entry is read.
    ASSERT_EQ(march.size(), 5u);
    EXPECT_EQ(march[0].startAt, at("2026-03-03T18:00:00Z"));
    // The id names one date, so the ride it belongs to is told separately.
    EXPECT_EQ(march[0].seriesId, std::optional<std::string>("tuesday"));

    // No record is stored under this id: the backend has to work the date out from the series, and
    // the start must be that day's, not that of 2024.
    const DeskAPIEvent opened = await(calls().event("tuesday_on_20260317", cy));
    EXPECT_EQ(opened.startAt, at("2026-03-17T18:00:00Z"));
    EXPECT_EQ(opened.title, "Tuesday ride");
    // The first month still shows the first date under the ride's own id.
    const auto first = await(calls().events(at("2024-01-01T00:00:00Z"), at("2024-01-08T00:00:00Z"), std::string("tuesdays"), cy));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, "tuesday");
}

TEST_F(DeskSocialClientTest, RefusalsArriveWithTheirStatusAndCode)
{
    await(calls().setGoing("open-ride", true, bo)); // its one spot
    // Began six minutes ago and belongs to Ana. That separates two refusals below: Bo is turned
    // down for not being the host, Ana only because it has started.
    events().add({{"id", "begun"}, {"title", "Begun"}, {"kind", "group_ride"}, {"startAt", inHours(-0.1)}, {"routeId", "r"}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}, {"hostId", ana.userID}});
    // The call is kept as a function so that it runs inside the loop's try block and not while the
    // table is being built.
    struct Case {
        const char* name;
        std::function<QCoro::Task<>()> call;
        int status;
        const char* code;
    };
    // The calls answer different types; waiting for the task and dropping its result gives them
    // the one type the table can hold. The task is taken by value, so the coroutine owns it while
    // it waits.
    const auto done = [](auto task) -> QCoro::Task<> { co_await task; };
    // In the row of an admin changing an admin, Bo is both: even his own role is not his to lower.
    // The bad request is bad through its empty title alone.
    const Case cases[] = {
        {"a full ride", [&] { return done(calls().setGoing("open-ride", true, cy)); }, 409, "full"},
        {"an owner leaving a club with members", [&] { return done(calls().leaveClub("harbour", ana)); }, 409, "owner_cannot_leave"},
        {"a member changing roles", [&] { return done(calls().setRole("harbour", bo.userID, DeskClubRole::member, cy)); }, 403, "forbidden"},
        {"an admin changing an admin", [&] { return done(calls().setRole("harbour", bo.userID, DeskClubRole::member, bo)); }, 403, "forbidden"},
        {"an admin handing over", [&] { return done(calls().transferOwnership("harbour", cy.userID, bo)); }, 403, "forbidden"},
        {"an admin removing the owner", [&] { return done(calls().removeMember("harbour", ana.userID, bo)); }, 403, "forbidden"},
        {"a member's logo", [&] { return done(calls().setLogo("harbour", QByteArray("\x89PNG\r\n\x1a\n", 8), cy)); }, 403, "forbidden"},
        {"a member hosting for the club", [&] { return done(calls().createEvent(ride("x", std::string("harbour")), cy)); }, 403, "forbidden"},
        {"someone else's event", [&] { return done(calls().cancelEvent("begun", bo)); }, 403, "forbidden"},
        {"an event that has started", [&] { return done(calls().updateEvent("begun", ride("y"), ana)); }, 409, "started"},
        {"a club that is gone", [&] { return done(calls().club("gone", ana)); }, 404, "not_found"},
        {"an event that is gone", [&] { return done(calls().event("gone", ana)); }, 404, "not_found"},
        {"a code of no club", [&] { return done(calls().joinClub("ZZZZ9999", cy)); }, 404, "not_found"},
        {"joining again", [&] { return done(calls().joinClub("HRBR2345", cy)); }, 409, "already_member"},
        {"a bad request", [&] { return done(calls().createEvent(ride(""), cy)); }, 400, "invalid"},
    };
    // Only a `DeskSocialRefusal` is caught. An error of another type leaves the loop and fails the
    // test, so the rows after it do not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            await(c.call());
            ADD_FAILURE() << "not refused";
        } catch (const DeskSocialRefusal& refusal) {
            EXPECT_EQ(refusal.status, c.status);
            EXPECT_EQ(refusal.code, c.code);
        }
    }
    // Asked once, a second ask is refused so.
    await(calls().joinClub("HRBR2345", sessionFor("dan@example.com")));
    // Signing in again with the same address has to give the same user, or this would be a first
    // request by someone new.
    try {
        await(calls().joinClub("HRBR2345", sessionFor("dan@example.com")));
        ADD_FAILURE() << "not refused";
    } catch (const DeskSocialRefusal& refusal) {
        EXPECT_EQ(refusal.code, "already_requested");
    }
}

TEST_F(DeskSocialClientTest, FaultsAndBadRepliesFailAsTheClientsOwnErrors)
{
    // `refusal` tells which of the two error types the reply must become: the social refusal with
    // its code, or the account client's general error.
    struct Case {
        const char* name;
        localbackend::LocalFault fault;
        bool refusal;
    };
    // A refusal takes both a fitting status and a code under "error". The same word under "code"
    // is not read, 401 and 500 go by their status even when they name a known code, and
    // "invite_required" stays with the general errors.
    const Case cases[] = {
        {"too many attempts", {429, Json {{"error", "too_many_attempts"}}}, true},
        {"a refusal without an error text", {404, Json {{"code", "full"}}}, false},
        {"invite required", {403, Json {{"error", "invite_required"}}}, false},
        {"a server error naming a code", {500, Json {{"error", "full"}}}, false},
        {"unauthorized", {401, Json {{"error", "full"}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is constant, so a copy is limited to one use; the fault is then spent and does
        // not meet the next row's call.
        localbackend::LocalFault fault = c.fault;
        fault.times = 1;
        backend->fail("POST", QStringLiteral("v1/events"), fault);
        try {
            await(calls().createEvent(ride("z"), ana));
            ADD_FAILURE() << "did not fail";
        } catch (const DeskSocialRefusal& refusal) {
            EXPECT_TRUE(c.refusal) << refusal.code;
        } catch (const VelmoraSyncError&) {
            EXPECT_FALSE(c.refusal);
        }
    }
    // A reply without its envelope fails reading; a cancel answers whatever its body.
    backend->fail("GET", QStringLiteral("v1/clubs"), {200, Json {{"club", Json::array()}}, 0, false, false, std::nullopt, false, 0, false, 0, 1});
    // The status is 200 but the list stands under "club" and not under its own key, so this fails
    // as a reading error and not as a refusal.
    EXPECT_THROW(await(calls().clubs(ana)), JsonError);
    backend->fail("DELETE", QStringLiteral("v1/events/{event}"), {200, Json {{"anything", 1}}, 0, false, false, std::nullopt, true, 0, false, 0, 1});
    // Goes through because the faults set on this route in the loop were good for one call each.
    // The cancel then gets the made-up body and passes by not throwing.
    const DeskAPIEvent hosted = await(calls().createEvent(ride("w"), ana));
    await(calls().cancelEvent(hosted.id, ana));
}

TEST_F(DeskSocialClientTest, IdentifiersOutsideTheSafeSetAreNeverSent)
{
    // Forgets what was asked before this point, so the empty list after the loop speaks for these
    // calls alone.
    backend->clearRequests();
    // Nothing at all, a slash, a space, a question mark, dots, and a slash already
    // percent-encoded: "%" is outside the set too, so encoded text cannot be slipped in as an id.
    for (const std::string bad : {"", "a/b", "a b", "a?b", "..", "a%2F"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(await(calls().club(bad, ana)), VelmoraSyncError);
        // The first id is fine here, so the second one is checked as well.
        EXPECT_THROW(await(calls().removeMember("harbour", bad, ana)), VelmoraSyncError);
        EXPECT_THROW(await(calls().setGoing(bad, true, ana)), VelmoraSyncError);
        // A club id is checked in the query just as it is in a path.
        EXPECT_THROW(await(calls().events(std::nullopt, std::nullopt, bad, ana)), VelmoraSyncError);
    }
    EXPECT_TRUE(backend->requests().empty());
    // Letters of any script, digits, "-" and "_" pass, percent-encoded.
    EXPECT_THROW(await(calls().club("Žalec_klub-1", ana)), DeskSocialRefusal);
    // "Ž" is C5 BD in UTF-8 and is the only character that changes; "_" and "-" stay as they are.
    // The refusal above already shows that the request reached the backend.
    EXPECT_EQ(backend->requests().back().rawPath, QStringLiteral("v1/clubs/%C5%BDalec_klub-1"));
}

} // namespace
} // namespace tarvik
