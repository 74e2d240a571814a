// The wire records read from backend JSON and turned into the domain records: kinds, audiences,
// hosts, defaults, "me", codes, colours, logos; series collapsing, the events home and a club
// month; and the request an event is hosted with.

#include "events/DeskAPIClub.h"
#include "events/DeskAPIClubRef.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskAPIMember.h"
#include "events/DeskClub.h"
#include "events/DeskClubMember.h"
#include "events/DeskClubMonth.h"
#include "events/DeskClubRide.h"
#include "events/DeskEvent.h"
#include "events/DeskEventRequest.h"
#include "events/DeskEventsHome.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The smallest event the reader accepts: all eight keys it requires and no optional one. A test
// adds or replaces a single key, so a changed result comes from that key. The default start is
// 1'740'853'800 in Unix seconds, which the club month test uses as its present moment.
Json wireEvent(const std::string& id, const std::string& startAt = "2025-03-01T18:30:00Z")
{
    return {{"id", id}, {"title", "Ride " + id}, {"kind", "group_ride"}, {"startAt", startAt}, {"routeId", "r"}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}, {"isGoing", false}};
}

// Runs both steps, wire text to wire record and wire record to domain record, so a JsonError from
// the reading passes straight through to the test.
DeskEvent converted(const Json& wire) { return DeskEvent::fromAPI(DeskAPIEvent::fromJson(wire)); }

TEST(DeskAPIEvent, EnumeratedTextsFallBackAndNeverFail)
{
    // The match is exact in case: "Race" is not "race" and reads as a group ride, the same result
    // as the plain "group_ride".
    for (const auto& [kind, read] : {std::pair {"race", DeskEvent::Kind::race}, std::pair {"workout_together", DeskEvent::Kind::workoutTogether},
                                     std::pair {"Race", DeskEvent::Kind::groupRide}, std::pair {"group_ride", DeskEvent::Kind::groupRide}}) {
        Json wire = wireEvent("e");
        wire["kind"] = kind;
        EXPECT_EQ(converted(wire).kind, read) << kind;
    }
    // The wire word for the members audience is "club". The word "members" is unknown on the wire,
    // so it reads as everyone, as the empty text does.
    for (const auto& [visibility, read] : {std::pair {"club", DeskEvent::Audience::members}, std::pair {"members", DeskEvent::Audience::everyone},
                                           std::pair {"", DeskEvent::Audience::everyone}, std::pair {"link", DeskEvent::Audience::link},
                                           std::pair {"friends", DeskEvent::Audience::friends}}) {
        Json wire = wireEvent("e");
        wire["visibility"] = visibility;
        EXPECT_EQ(converted(wire).audience, read) << visibility;
    }
    struct Host {
        Json wire;
        DeskEvent::Host read;
    };
    // The kind and the matching object must both be there. A "user" host without a user object
    // becomes the service, and so does the unknown kind "service" even though a club came with it.
    // The rider's initials are upper case although the name was sent in lower case.
    for (const Host& c : {Host {{{"kind", "user"}}, DeskEvent::Host::tarvik()},
                          Host {{{"kind", "user"}, {"user", Json {{"id", "u"}, {"name", "lena voss"}}}}, DeskEvent::Host::rider("lena voss", "LV")},
                          Host {{{"kind", "club"}, {"club", Json {{"id", "c1"}, {"name", "C"}, {"color", 1}}}}, DeskEvent::Host::club("c1")},
                          Host {{{"kind", "service"}, {"club", Json {{"id", "c1"}, {"name", "C"}, {"color", 1}}}}, DeskEvent::Host::tarvik()}}) {
        Json wire = wireEvent("e");
        wire["host"] = c.wire;
        EXPECT_EQ(converted(wire).host, c.read) << c.wire.dump();
    }
    Json wire = wireEvent("e");
    wire["rule"] = Json {{"every", 2}, {"unit", "month"}};
    EXPECT_EQ(converted(wire).repeats, (DeskRepeat {2, DeskRepeat::Unit::month}));
    // An unknown unit changes only the unit: "fortnight" with every 1 becomes one week, not two,
    // and the event still has its repeat.
    wire["rule"] = Json {{"every", 1}, {"unit", "fortnight"}};
    EXPECT_EQ(converted(wire).repeats, (DeskRepeat {1, DeskRepeat::Unit::week}));
}

// A description longer than a host can write is cut to that length at a whole character; one
// within it is kept as sent.
TEST(DeskAPIEvent, DescriptionsAreHeldToTheLengthAHostCanWrite)
{
    struct Case {
        std::string sent;
        std::string read;
    };
    // Built from the request's own constant, so the reading limit and the writing limit are tested
    // as one value. Each 'a' is one UTF-16 unit.
    const std::string limit(DeskEventRequest::aboutLimit, 'a');
    // The cases go from short text, through exactly the limit and one past it, to 8 MiB of
    // brackets. In the last one the text is two units over the limit, and a cut at the limit would
    // fall between the flag's two code points, so the result ends two units short of it.
    const Case cases[] = {
        {"Easy **spin**", "Easy **spin**"},
        {limit, limit},
        {limit + "b", limit},
        {std::string(8 * 1024 * 1024, '['), std::string(DeskEventRequest::aboutLimit, '[')},
        // A flag of two code points (four UTF-16 units) across the limit goes whole.
        {std::string(DeskEventRequest::aboutLimit - 2, 'a') + "\U0001F1EA\U0001F1EA", std::string(DeskEventRequest::aboutLimit - 2, 'a')},
    };
    for (const Case& c : cases) {
        Json wire = wireEvent("e");
        wire["description"] = c.sent;
        // The message shows only the first 40 bytes, as one case is megabytes long.
        EXPECT_EQ(converted(wire).about, c.read) << c.sent.substr(0, 40);
    }
    // No description sent gives no text at all, which is different from an empty one.
    EXPECT_EQ(converted(wireEvent("e")).about, std::nullopt);
}

TEST(DeskAPIEvent, DefaultsTheRiderAsMeAndBadRepliesFailWhole)
{
    // With no optional key sent, riders keep together, the rider cannot manage the event, and
    // there is no blurb or special mark.
    DeskEvent plain = converted(wireEvent("e"));
    EXPECT_TRUE(plain.keepTogether);
    EXPECT_FALSE(plain.canManage);
    EXPECT_FALSE(plain.blurb.has_value());
    EXPECT_FALSE(plain.isSpecial);

    // The offset and the fraction both count: 18:30:00.250 at +01:00 is 17:30:00.250 UTC, one hour
    // before the default start, so 1'740'853'800 becomes 1'740'850'200.25.
    Json wire = wireEvent("e", "2025-03-01T18:30:00.250+01:00");
    wire["keepTogether"] = false;
    wire["participants"] = Json::array({Json {{"id", "a"}, {"name", "Ana Berg"}, {"country", "EE"}}, Json {{"id", "b"}, {"name", "Bo"}}});
    // When the rider is going, the first participant is taken to be the rider and gets the id "me"
    // in place of "a". The second keeps "b". With the flag off, as checked below, the first keeps
    // "a" too.
    wire["isGoing"] = true;
    DeskEvent going = converted(wire);
    EXPECT_FALSE(going.keepTogether);
    EXPECT_DOUBLE_EQ(going.startsAt.unixSeconds(), 1'740'850'200.25);
    ASSERT_EQ(going.riders.size(), 2u);
    EXPECT_EQ(going.riders[0].id, "me");
    EXPECT_EQ(going.riders[0].initials, "AB");
    EXPECT_EQ(going.riders[1].id, "b");
    wire["isGoing"] = false;
    EXPECT_EQ(converted(wire).riders[0].id, "a");

    // One broken reply: the key to overwrite in a valid event and the value to put there. The name
    // appears only in the failure message.
    struct Bad {
        const char* name;
        const char* key;
        Json value;
    };
    // 1LL << 40 is 1'099'511'627'776, which fits the 64-bit read but not an int. Null fails for
    // isGoing because that key is required, and one participant without a name is enough to reject
    // the whole event.
    for (const Bad& c : {Bad {"no zone", "startAt", "2025-03-01T18:30:00"}, Bad {"a number for a text", "title", 3},
                         Bad {"negative minutes", "minutes", -5}, Bad {"outsized spots", "spots", 1LL << 40},
                         Bad {"text for a count", "going", "3"}, Bad {"null for a flag", "isGoing", nullptr},
                         Bad {"a host that is no object", "host", "tarvik"}, Bad {"a participant without a name", "participants", Json::array({Json {{"id", "x"}}})}}) {
        Json bad = wireEvent("e");
        bad[c.key] = c.value;
        // Only the reading step runs here, so the error must come from there and not from the
        // conversion.
        EXPECT_THROW(DeskAPIEvent::fromJson(bad), JsonError) << c.name;
    }
}

// The clubs that host events and the club a logo upload answers read their logo addresses as
// club records do: https with a host or none at all.
TEST(DeskAPIClub, EveryRecordWithALogoKeepsOnlyAnHttpsAddress)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://127.0.0.1:8443/v1/clubs/c/logo.png", true},
        {"HTTPS://cdn.example/l.png", true},
        {"http://cdn.example/l.png", false},
        {"file:///home/ana/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {"https:///nohost.png", false},
        {"ftp://cdn.example/l.png", false},
    };
    for (const auto& [address, kept] : cases) {
        // A kept address comes back exactly as sent, "HTTPS" included. A dropped one leaves the
        // field empty and the record still reads, so neither call below may throw.
        const std::optional<std::string> expected = kept ? std::optional<std::string>(address) : std::nullopt;
        const Json ref {{"id", "c"}, {"name", "C"}, {"color", 7}, {"logoUrl", address}};
        EXPECT_EQ(DeskAPIClubRef::fromJson(ref).logoUrl, expected) << address;
        const Json club {{"id", "c"}, {"name", "C"}, {"color", 7}, {"memberCount", 1}, {"role", "owner"}, {"code", "X"}, {"logoUrl", address}};
        EXPECT_EQ(DeskAPIClub::fromJson(club).logoUrl, expected) << address;
    }
}

TEST(DeskAPIClub, CodesColoursRolesAndLogosReadAsThePagesShowThem)
{
    // The first four fields are what is sent and the last four what the domain club must hold. The
    // code is Json so that it goes into the wire object unchanged.
    struct Case {
        Json code;
        std::int64_t color;
        const char* role;
        std::optional<std::string> logo;
        std::string shownCode;
        uint32_t shownColor;
        DeskClubRole shownRole;
        std::optional<std::string> shownLogo;
    };
    // Only the low 24 bits of a colour stay: 0x1F2F7DE1 gives 0x2F7DE1 and -1 gives 0xFFFFFF. A
    // code of eight characters gets a dash after the fourth, while six characters, or a code that
    // already has its dash, stay as sent. "ÄBCD2345" is nine bytes in UTF-8 but eight characters,
    // so it is split too. "coach" and the capitalised "Owner" both read as member.
    const Case cases[] = {
        {"ABCD2345", 0x1F2F7DE1, "owner", "https://cdn.example/l.png", "ABCD-2345", 0x2F7DE1, DeskClubRole::owner, "https://cdn.example/l.png"},
        {"ABC234", -1, "admin", "file:///etc/passwd", "ABC234", 0xFFFFFF, DeskClubRole::admin, std::nullopt},
        {"ABCD-2345", 7, "coach", "http://cdn.example/l.png", "ABCD-2345", 7, DeskClubRole::member, std::nullopt},
        {"ÄBCD2345", 7, "Owner", "javascript:alert(1)", "ÄBCD-2345", 7, DeskClubRole::member, std::nullopt},
    };
    for (const Case& c : cases) {
        Json wire {{"id", "c"}, {"name", "C"}, {"color", c.color}, {"memberCount", 3}, {"role", c.role}, {"code", c.code}};
        if (c.logo)
            wire["logoUrl"] = *c.logo;
        const DeskClub club = DeskClub::fromAPI(DeskAPIClub::fromJson(wire), {});
        EXPECT_EQ(club.code, c.shownCode);
        EXPECT_EQ(club.color, c.shownColor);
        EXPECT_EQ(club.role, c.shownRole);
        // The message reads c.logo without a check, so a new case has to set a logo.
        EXPECT_EQ(club.logoURL, c.shownLogo) << *c.logo;
        // The key was never sent: the wire record holds no place and the domain club shows an
        // empty text.
        EXPECT_EQ(club.place, "");
    }
    // A count below zero fails the read, unlike an unknown role or a refused logo address.
    Json negative {{"id", "c"}, {"name", "C"}, {"color", 1}, {"memberCount", -1}, {"role", "owner"}, {"code", "X"}};
    EXPECT_THROW(DeskAPIClub::fromJson(negative), JsonError);

    // Null here means that the "riding" key is left out, not that it is sent as null.
    const auto member = [](Json riding) {
        Json wire {{"id", "u1"}, {"name", "Ida Paas"}, {"role", "admin"}};
        if (!riding.is_null())
            wire["riding"] = riding;
        return DeskAPIMember::fromJson(wire);
    };
    // The second argument is the signed-in rider's id. The member with that id becomes "me"; with
    // no id given, every member keeps their own.
    EXPECT_EQ(DeskClubMember::fromAPI(member(nullptr), "u1").id, "me");
    EXPECT_EQ(DeskClubMember::fromAPI(member(nullptr), std::nullopt).id, "u1");
    // Three states must stay apart: no "riding" gives no course, an empty object gives an empty
    // course, meaning riding without a shared one, and a course key that is not known is passed on
    // as sent.
    EXPECT_EQ(DeskClubMember::fromAPI(member(nullptr), std::nullopt).ridingCourse, std::nullopt);
    EXPECT_EQ(DeskClubMember::fromAPI(member(Json::object()), std::nullopt).ridingCourse, std::optional<std::string>(""));
    EXPECT_EQ(DeskClubMember::fromAPI(member(Json {{"course", "unknown.scenery"}}), std::nullopt).ridingCourse,
              std::optional<std::string>("unknown.scenery"));
}

TEST(DeskSocialAssembly, SeriesCollapseHomeSectionsAndTheClubMonth)
{
    // The three events of series "s" go in with the latest first, so the result depends on the
    // sort and not on the order sent.
    Json later = wireEvent("later", "2025-03-08T18:30:00Z");
    later["seriesId"] = "s";
    Json earlier = wireEvent("earlier", "2025-03-01T18:30:00Z");
    earlier["seriesId"] = "s";
    Json twin = wireEvent("twin", "2025-03-01T18:30:00Z");
    twin["seriesId"] = "s";
    // "earlier", "twin" and "one" start at the same moment, and the stable sort keeps them in that
    // order ahead of "later". The series keeps "earlier", then "twin" and "later" are skipped, and
    // "one" stays because it has no series.
    const auto collapsed = DeskAPIEvent::collapsingSeries(
        {DeskAPIEvent::fromJson(later), DeskAPIEvent::fromJson(earlier), DeskAPIEvent::fromJson(twin), DeskAPIEvent::fromJson(wireEvent("one"))});
    ASSERT_EQ(collapsed.size(), 2u);
    EXPECT_EQ(collapsed[0].id, "earlier");
    EXPECT_EQ(collapsed[1].id, "one");
    EXPECT_TRUE(DeskAPIEvent::collapsingSeries({}).empty());
    // With no events there is nothing to feature, and the home must still be built without
    // failing.
    EXPECT_FALSE(DeskEventsHome({}, {}).special.has_value());

    const Date now = Date::fromUnix(1'740'853'800); // 2025-03-01T18:30:00Z
    // Starts exactly at now, which still counts as upcoming. Its weekly rule is there to show that
    // the month drops repeats.
    Json atNow = wireEvent("now");
    atNow["rule"] = Json {{"every", 1}, {"unit", "week"}};
    // The sent count wins over the list: going is 0, so this past event is not shown as ridden
    // although one participant is listed.
    Json nobody = wireEvent("nobody", "2025-02-20T18:00:00Z");
    nobody["going"] = 0;
    nobody["participants"] = Json::array({Json {{"id", "a"}, {"name", "A"}}});
    // No count is sent here, so the two listed participants give the number signed up. The "bare"
    // event below has neither a count nor a list and is left out.
    Json two = wireEvent("two", "2025-02-21T18:00:00Z");
    two["participants"] = Json::array({Json {{"id", "a"}, {"name", "A"}}, Json {{"id", "b"}, {"name", "B"}}});
    const DeskClubMonth month = DeskClubMonth::fromAPI(
        {DeskAPIEvent::fromJson(atNow), DeskAPIEvent::fromJson(nobody), DeskAPIEvent::fromJson(two), DeskAPIEvent::fromJson(wireEvent("bare", "2025-02-22T18:00:00Z"))},
        now);
    ASSERT_EQ(month.upcoming.size(), 1u);
    EXPECT_FALSE(month.upcoming[0].repeats.has_value());
    ASSERT_EQ(month.ridden.size(), 1u);
    EXPECT_EQ(month.ridden[0].id, "two");
    EXPECT_EQ(month.ridden[0].signedUp, 2);
    // An event sent without minutes is shown as a ride of 60.
    EXPECT_EQ(DeskClubRide::fromAPI(DeskAPIEvent::fromJson(wireEvent("x"))).minutes, 60);
}

TEST(DeskEventRequest, FifteenKeysWithNullsForWhatIsAbsent)
{
    DeskEventRequest request;
    request.title = "Tempo";
    request.kind = DeskEvent::Kind::workoutTogether;
    // The half second must survive in the text: .5 is written as ".500" with three decimals and a
    // Z for UTC.
    request.startAt = Date::fromUnix(1'740'853'800.5);
    request.timeZone = "Europe/Tallinn";
    request.minutes = 45;
    request.routeID = "r";
    request.audience = DeskEvent::Audience::members;
    request.repeats = DeskRepeat {1, DeskRepeat::Unit::month};
    const Json j = request.json();
    // The number of keys is fixed: fields that were not set are written as null instead of being
    // left out, so a key that goes missing shows up here.
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j["kind"], "workout_together");
    EXPECT_EQ(j["startAt"], "2025-03-01T18:30:00.500Z");
    // The mirror of the reading side, where "club" is the word for the members audience.
    EXPECT_EQ(j["visibility"], "club");
    EXPECT_EQ(j["repeat"], (Json {{"every", 1}, {"unit", "month"}}));
    for (const char* key : {"laps", "detail", "clubId", "spots", "description", "workout"})
        EXPECT_TRUE(j[key].is_null()) << key;
    // Everyone is written as "public". Reading has no such exact pair, since unknown words also
    // give everyone.
    request.audience = DeskEvent::Audience::everyone;
    EXPECT_EQ(request.json()["visibility"], "public");
}

} // namespace
} // namespace tarvik
