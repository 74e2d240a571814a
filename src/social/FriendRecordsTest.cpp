// The friends records as the backend sends them, invite codes and friends' ride dates.

#include "account/VelmoraWire.h"
#include "foundation/JsonError.h"
#include "social/Friend.h"
#include "social/FriendInvite.h"
#include "social/FriendRequests.h"
#include "social/FriendRide.h"
#include "social/FriendRideDate.h"
#include "social/RideSocialPreferences.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

Json parsed(const char* text)
{
    return json::decode(text);
}

TEST(FriendRecordTest, AFriendNeedsOnlyItsRequiredFields)
{
    // The unlisted key "extra" is ignored, not refused.
    const Friend f = Friend::fromJson(parsed(R"({"id":"u1","name":"Ana","status":"idle","sharesHistory":false,"extra":1})"));
    EXPECT_EQ(f.id, "u1");
    EXPECT_FALSE(f.image || f.current || f.lastRide);
    // Only sharesHistory is gone here, which shows that it has no default.
    EXPECT_THROW(Friend::fromJson(parsed(R"({"id":"u1","name":"Ana","status":"idle"})")), JsonError);
    // The image may be absent, but one that is present must be a URL; a bad one fails the whole
    // record instead of just losing the picture.
    EXPECT_THROW(Friend::fromJson(parsed(R"({"id":"u1","name":"Ana","status":"idle","sharesHistory":false,"image":"not a url"})")),
                 JsonError);
}

TEST(FriendRecordTest, StatusesAndWhetherTheyCountAsRiding)
{
    // Paused still counts as riding. Hidden does not, so a friend who hides the status looks the
    // same as an idle one here.
    const struct {
        const char* status;
        bool riding;
    } cases[] = {{"riding", true}, {"paused", true}, {"idle", false}, {"hidden", false}};
    for (const auto& c : cases) {
        Json j = parsed(R"({"id":"u1","name":"Ana","sharesHistory":true})");
        j["status"] = c.status;
        EXPECT_EQ(Friend::fromJson(j).isRiding(), c.riding) << c.status;
    }
    // One friend with an unlisted status makes the whole list unreadable.
    const Json list = parsed(R"({"friends":[{"id":"a","name":"A","status":"idle","sharesHistory":false},
                                             {"id":"b","name":"B","status":"away","sharesHistory":false}]})");
    // The first record is valid, so the throw comes from the second: getArray does not skip
    // entries it cannot read.
    EXPECT_THROW(velmorawire::getArray(list, "friends", Friend::fromJson), JsonError);
}

TEST(FriendRecordTest, RideDatesFollowTheSharedDateRule)
{
    // All three name nearly the same instant: 07:06:07 at +02:00 is 05:06:07 UTC, and the first is
    // 0.89 s later, hence the tolerance of one second below.
    for (const char* text : {"2025-03-04T05:06:07.890Z", "2025-03-04T05:06:07Z", "2025-03-04T07:06:07+02:00"}) {
        Json j = Json::object();
        j["startedAt"] = text;
        const auto ride = Friend::Ride::fromJson(j);
        ASSERT_TRUE(ride.startedAt) << text;
        EXPECT_NEAR(ride.startedAt->secondsSince(*InternetDate::parse("2025-03-04T05:06:07Z")), 0, 1) << text;
    }
    // Caught by hand because the message matters too: it has to quote the text that was refused.
    try {
        Friend::Ride::fromJson(parsed(R"({"startedAt":"2025-03-04"})"));
        // Reached only if nothing was thrown; it records the failure without leaving the test.
        ADD_FAILURE() << "a bare day was read";
    } catch (const JsonError& error) {
        EXPECT_NE(error.description().find("Bad date 2025-03-04"), std::string::npos) << error.description();
    }
    // A number is refused as well, so a start is never read as seconds since 1970.
    EXPECT_THROW(Friend::Ride::fromJson(parsed(R"({"startedAt":1234})")), JsonError);
}

TEST(FriendRecordTest, RequestsNeedBothListsAndRidesOnlyAnID)
{
    // An empty list is accepted; the next line shows that a missing one is not.
    EXPECT_EQ(FriendRequests::fromJson(parsed(R"({"incoming":[],"outgoing":[{"id":"b","name":"Bo"}]})")).outgoing.size(), 1u);
    EXPECT_THROW(FriendRequests::fromJson(parsed(R"({"incoming":[]})")), JsonError);
    const FriendRide ride = FriendRide::fromJson(parsed(R"({"id":"r1","avgPower":210,"tss":55.5,"ride":{"course":"alps"}})"));
    EXPECT_EQ(ride.avgPower, 210);
    EXPECT_EQ(ride.ride->course, "alps");
    // This tests presence, not the value: an optional holding false would fail here.
    EXPECT_FALSE(ride.timeHidden);
    EXPECT_THROW(FriendRide::fromJson(parsed(R"({"name":"x"})")), JsonError);
}

TEST(RideSocialPreferencesTest, TwoFlagsDefaultToOnAndTheOthersAreRequired)
{
    // shareTime and rideWithOthers are left out on purpose. shareStatus is sent as false, against
    // its default of true, to show that sent values win.
    const auto read = RideSocialPreferences::fromJson(parsed(
        R"({"shareStatus":false,"shareCourse":true,"shareLastRide":true,"shareHistory":true,"sharePower":false,
            "shareHr":false,"suggestMe":true,"nearbyRequests":false})"));
    EXPECT_TRUE(read.shareTime);
    EXPECT_TRUE(read.rideWithOthers);
    EXPECT_FALSE(read.shareStatus);
    // Compared with the record above, shareHr is missing too, and that alone makes it unreadable.
    EXPECT_THROW(RideSocialPreferences::fromJson(parsed(
                     R"({"shareStatus":false,"shareCourse":true,"shareLastRide":true,"shareHistory":true,
                         "sharePower":false,"suggestMe":true,"nearbyRequests":false})")),
                 JsonError);
    // Written whole, in declaration order.
    EXPECT_EQ(RideSocialPreferences {}.toJson().dump(),
              R"({"shareStatus":true,"shareCourse":true,"shareLastRide":true,"shareTime":true,"shareHistory":false,)"
              R"("sharePower":false,"shareHr":false,"suggestMe":true,"nearbyRequests":true,"rideWithOthers":true})");
    // The lookup gives a pointer to member, so the comparison proves that the key leads to the
    // right field.
    EXPECT_EQ(RideSocialPreferences::flag("shareHr"), &RideSocialPreferences::shareHr);
    EXPECT_FALSE(RideSocialPreferences::flag("shareEverything"));
}

TEST(FriendInviteTest, CodesAreNormalizedTypedAndShared)
{
    EXPECT_EQ(FriendInvite::normalize("ab cd-23 45"), "ABCD2345");
    // É and the two Arabic-Indic digits are a letter and digits to Unicode, but the ASCII filter
    // drops them and leaves CAF.
    EXPECT_EQ(FriendInvite::normalize("caf\u00e9\u0661\u0662"), "CAF");
    EXPECT_EQ(FriendInvite::normalize("stra\u00dfe"), "STRASSE");
    EXPECT_EQ(FriendInvite::normalize("--"), "");
    // Four characters stay without a dash, the fifth brings it, and eleven are cut to eight.
    const struct {
        const char* typed;
        const char* shown;
    } typing[] = {{"abc", "ABC"}, {"abcd", "ABCD"}, {"abcde", "ABCD-E"}, {"abcd efgh ijk", "ABCD-EFGH"}};
    for (const auto& c : typing)
        EXPECT_EQ(FriendInvite::typing(c.typed), c.shown) << c.typed;
    EXPECT_EQ(FriendInvite::shareText("ABCD2345"), "Add me as a friend on tarvik with my code ABCD-2345");
    EXPECT_EQ(FriendInvite::shareText("ABC234"), "Add me as a friend on tarvik with my code ABC234");
}

TEST(FriendRideDateTest, AHiddenTimeShowsTheUTCDayWhereverTheRiderIs)
{
    // 23:30 UTC is 8:30 the next morning in Tokyo, nine hours ahead, so the hidden and the shown
    // form must name different days.
    const Date lateEvening = *InternetDate::parse("2025-03-04T23:30:00Z");
    // Tokyo is already on the 5th; the friend rode on the 4th.
    const auto hidden = friendRideDate(lateEvening, true, "en_US", "Asia/Tokyo");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(*hidden, "Mar 4");
    const auto shown = friendRideDate(lateEvening, false, "en_US", "Asia/Tokyo");
    ASSERT_TRUE(shown);
    // Only parts are searched for, since the text joining date and time comes from ICU's locale
    // data.
    EXPECT_NE(shown->find("Mar 5"), std::string::npos) << *shown;
    EXPECT_NE(shown->find("8:30"), std::string::npos) << *shown;
    // Without a date there is no text, whatever the flag says.
    EXPECT_FALSE(friendRideDate(std::nullopt, true, "en_US", "UTC"));
}

} // namespace
} // namespace tarvik
