// The friends calls of the account client against the local backend over HTTPS.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/client/VelmoraFriendsClient.h"
#include "localbackend/LocalFriends.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;
using testing_support::syncErrorOf;
using Outcome = FriendInvite::Outcome;

// Two signed-in riders, so a test can act on both sides of a friendship and then look at the
// requests the backend received.
class FriendsCallsTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, so it has to be called by hand, and before
        // `sessionFor`, which belongs to the same fixture.
        VelmoraBackendTest::SetUp();
        anna = sessionFor("anna@example.com");
        bo = sessionFor("bo@example.com");
    }
    // Returns a temporary that lives to the end of the full expression. That covers an `await`
    // around the call in the same statement.
    VelmoraFriendsClient calls() const { return VelmoraFriendsClient(*client); }
    localbackend::LocalFriends& friendsOf() const { return backend->get<localbackend::LocalFriends>(); }
    // The pattern is the route with its placeholders, such as `{id}`, not the path that was sent;
    // the concrete path is in each request's `path`.
    std::vector<localbackend::LocalRequest> sent(const QByteArray& method, const QString& pattern) const
    {
        return backend->requestsTo(method, pattern);
    }

    VelmoraSession anna;
    VelmoraSession bo;
};

TEST_F(FriendsCallsTest, AFriendRequestAcceptedIsAFriendshipBothSeeWithStatus)
{
    EXPECT_EQ(await(calls().sendFriendRequest(bo.userID, anna)), "pending");
    const FriendRequests bosRequests = await(calls().friendRequests(bo));
    ASSERT_EQ(bosRequests.incoming.size(), 1u);
    EXPECT_EQ(bosRequests.incoming[0].name, "anna");
    // The accepting side names the sender: the session is bo's, the id is anna's.
    await(calls().acceptFriendRequest(anna.userID, bo));
    const auto accept = sent("POST", QStringLiteral("v1/me/friend-requests/{id}/accept"));
    ASSERT_EQ(accept.size(), 1u);
    EXPECT_EQ(accept[0].path, QStringLiteral("v1/me/friend-requests/") + QString::fromStdString(anna.userID) + "/accept");
    // The path says everything, so accepting sends no body.
    EXPECT_TRUE(accept[0].body.isEmpty());

    // The last argument is what anna's list later shows as the status `paused`.
    friendsOf().setCurrent(bo.userID, Json {{"course", "Alpe Loop"}}, true);
    const std::vector<Friend> list = await(calls().friends(anna));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].status, Friend::Status::paused);
    EXPECT_EQ(list[0].current->course, "Alpe Loop");
    // Anna sent the request and bo accepted it; here the sender ends the friendship, and her own
    // list is empty afterwards.
    await(calls().removeFriend(bo.userID, anna));
    EXPECT_TRUE(await(calls().friends(anna)).empty());
}

TEST_F(FriendsCallsTest, IdentifiersThatAreNotOneSegmentSendNothing)
{
    // Each id breaks the one-segment rule in its own way: empty, a blank, a slash, a dot. Clearing
    // the record on every turn makes the last check speak for this id alone.
    for (const std::string id : {"", "a b", "a/b", "a.b"}) {
        backend->clearRequests();
        const auto error = syncErrorOf(calls().removeFriend(id, anna));
        ASSERT_TRUE(error) << id;
        // The text speaks of an activity because the id check is not particular to friends.
        EXPECT_EQ(error->description(), "tarvik returned an invalid activity identifier.");
        EXPECT_TRUE(backend->requests().empty()) << id;
    }
    backend->clearRequests();
    // Underscore, digits and hyphen are allowed, so this id does reach the backend. No such friend
    // exists, and the refusal is worded as not shared.
    EXPECT_EQ(syncErrorOf(calls().friendRides("ab_1-2", anna))->description(), "This rider’s ride history isn’t shared with you.");
    EXPECT_EQ(sent("GET", QStringLiteral("v1/me/friends/{id}/rides")).at(0).path, "v1/me/friends/ab_1-2/rides");
    // A letter outside ASCII is an id too: it travels percent-encoded as one segment.
    backend->clearRequests();
    // This kind is how a 404 from the backend is reported, so the id got past the local check and
    // was sent.
    EXPECT_EQ(syncErrorOf(calls().acceptFriendRequest("rüdi-1", anna))->kind(), VelmoraSyncError::Kind::activityNotFound);
    const auto accepts = sent("POST", QStringLiteral("v1/me/friend-requests/{id}/accept"));
    ASSERT_EQ(accepts.size(), 1u);
    // The letter ü is the two UTF-8 bytes C3 BC, hence `%C3%BC`; the hyphen and the digit stay as
    // they are. The raw path is compared because the encoding is no longer visible once decoded.
    EXPECT_EQ(accepts[0].rawPath, "v1/me/friend-requests/r%C3%BCdi-1/accept");
    EXPECT_EQ(accepts[0].param("id"), "rüdi-1");
}

// A rider who is no friend, or a friend who keeps the history to themselves, is told the rides are
// not shared, never that a ride was deleted from the account; a friend who shares sees the list.
TEST_F(FriendsCallsTest, RidesNotSharedWithTheAskerAreToldAsNotShared)
{
    const char* notShared = "This rider’s ride history isn’t shared with you.";
    const auto error = syncErrorOf(calls().friendRides(bo.userID, anna));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), notShared);
    // A plain `validate` would turn the 404 into this kind, so `friendRides` has to answer before
    // calling it.
    EXPECT_NE(error->kind(), VelmoraSyncError::Kind::activityNotFound);

    EXPECT_EQ(await(calls().sendFriendRequest(bo.userID, anna)), "pending");
    await(calls().acceptFriendRequest(anna.userID, bo));
    await(calls().updateRideSocialPreferences(Json {{"shareHistory", true}}, bo));
    // Shared but without rides is a success with an empty list, to be kept apart from the refusal.
    EXPECT_TRUE(await(calls().friendRides(bo.userID, anna)).empty());
    // The two are still friends here, so this refusal comes from the flag, while the first one
    // came from the missing friendship.
    await(calls().updateRideSocialPreferences(Json {{"shareHistory", false}}, bo));
    EXPECT_EQ(syncErrorOf(calls().friendRides(bo.userID, anna))->description(), notShared);

    // A waiting account still meets the invite gate there.
    backend->fail("GET", QStringLiteral("v1/me/friends/{id}/rides"),
                  localbackend::LocalFault {.status = 403, .body = Json {{"error", "invite_required"}, {"email", "anna@example.com"}}, .times = 1});
    // Same status as a history kept private; only the error word in the body tells them apart.
    // Were the body ignored, a waiting rider would read that the rides are not shared.
    EXPECT_EQ(syncErrorOf(calls().friendRides(bo.userID, anna))->kind(), VelmoraSyncError::Kind::inviteRequired);
}

TEST_F(FriendsCallsTest, SuggestionsAskSinceAWholeUTCSecondOrNothing)
{
    // The meeting is at 10:00:00 UTC. Asking without a date finds it; asking from 10:30 on does
    // not.
    friendsOf().met(anna.userID, bo.userID, "2025-03-04T10:00:00Z");
    EXPECT_EQ(await(calls().friendSuggestions(std::nullopt, anna)).size(), 1u);
    EXPECT_TRUE(sent("GET", QStringLiteral("v1/me/friend-suggestions")).back().queryItems.isEmpty());
    // 11:30:00.750 at an offset of one hour is 10:30:00.750 in UTC. The request carries 10:30:00Z,
    // so both the offset and the fraction are gone.
    const Date later = *InternetDate::parse("2025-03-04T11:30:00.750+01:00");
    EXPECT_TRUE(await(calls().friendSuggestions(later, anna)).empty());
    const auto items = sent("GET", QStringLiteral("v1/me/friend-suggestions")).back().queryItems;
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].first, "since");
    // Decoded before the comparison, so the check holds whether or not the colons travel
    // percent-encoded.
    EXPECT_EQ(QByteArray::fromPercentEncoding(items[0].second), "2025-03-04T10:30:00Z");
}

TEST_F(FriendsCallsTest, TheOwnCodeIsReadOrRenewedAndRedeemedByAnother)
{
    const std::string code = await(calls().friendInviteCode(false, anna));
    EXPECT_EQ(code.size(), 8u);
    EXPECT_EQ(sent("GET", QStringLiteral("v1/me/friend-invite")).size(), 1u);
    const std::string renewed = await(calls().friendInviteCode(true, anna));
    EXPECT_EQ(sent("POST", QStringLiteral("v1/me/friend-invite/reset")).size(), 1u);
    EXPECT_NE(renewed, code);

    // Three redemptions meet three answers: the replaced code is unknown (404), anna's own code is
    // refused (400), and the renewed code works for bo. The refusals come first and leave no
    // request behind, so the last one still reads as sent.
    EXPECT_EQ(await(calls().redeemFriendInvite(code, bo)),
              Outcome::failed("No rider has that code. Check it and try again."));
    EXPECT_EQ(await(calls().redeemFriendInvite(renewed, anna)),
              Outcome::failed("That’s your own code. Share it with friends instead."));
    EXPECT_EQ(await(calls().redeemFriendInvite(renewed, bo)), Outcome::sent("anna"));
    // Anna redeems Bo's code while Bo's request waits: the two are friends.
    EXPECT_EQ(await(calls().redeemFriendInvite(await(calls().friendInviteCode(false, bo)), anna)), Outcome::friends("bo"));
}

TEST_F(FriendsCallsTest, RedeemRefusalsAreAnsweredByStatusNotBody)
{
    using localbackend::LocalFault;
    const QString path = QStringLiteral("v1/me/friend-invites/{code}");
    // A success status with an unreadable body passes `validate` and fails only in the decoding.
    backend->fail("POST", path, LocalFault {.malformed = true, .times = 1});
    EXPECT_THROW(await(calls().redeemFriendInvite("ABCD2345", anna)), JsonError);
    // The body is deliberately no object: the 429 must be answered without reading it.
    backend->fail("POST", path, LocalFault {.status = 429, .body = Json("not an object"), .times = 1});
    EXPECT_EQ(await(calls().redeemFriendInvite("ABCD2345", anna)), Outcome::failed("Too many tries. Try again in an hour."));
    // The body names the invite gate, yet the expected text is the general access refusal, because
    // only the status is handed to `validate`.
    backend->fail("POST", path, LocalFault {.status = 403, .body = Json {{"error", "invite_required"}}, .times = 1});
    const auto denied = syncErrorOf(calls().redeemFriendInvite("ABCD2345", anna));
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->description(),
              "tarvik denied access. Check that your email is verified and the account can access this activity.");
    // The state alone is not enough. Without `user` there is no name to report, so the reply fails
    // as a whole.
    backend->fail("POST", path, LocalFault {.status = 200, .body = Json {{"state", "accepted"}}, .times = 1});
    EXPECT_THROW(await(calls().redeemFriendInvite("ABCD2345", anna)), JsonError);
}

TEST_F(FriendsCallsTest, AFlagChangeSendsExactlyItsKeyAndTheFlagsReadBack)
{
    await(calls().updateRideSocialPreferences(Json {{"shareTime", false}}, anna));
    const auto patch = sent("PATCH", QStringLiteral("v1/me/ride-social-preferences"));
    ASSERT_EQ(patch.size(), 1u);
    // Compared as exact bytes: an extra flag in the body would overwrite a setting the rider did
    // not touch.
    EXPECT_EQ(patch[0].body, R"({"shareTime":false})");
    backend->fail("GET", QStringLiteral("v1/me/ride-social-preferences"),
                  localbackend::LocalFault {.status = 200,
                                            .body = Json {{"shareStatus", true}, {"shareCourse", true}, {"shareLastRide", true}, {"shareHistory", false}, {"sharePower", false}, {"shareHr", true}, {"suggestMe", true}, {"nearbyRequests", true}},
                                            .times = 1});
    const RideSocialPreferences read = await(calls().rideSocialPreferences(anna));
    EXPECT_TRUE(read.shareHr);
    // The served body has no key of this name, and the flag still reads as true.
    EXPECT_TRUE(read.rideWithOthers);
}

TEST_F(FriendsCallsTest, AnUnreadableFriendsListFailsWhole)
{
    // The reply is valid JSON with status 200 but the wrong key. Read as an empty list, it would
    // look as if the rider had no friends.
    backend->fail("GET", QStringLiteral("v1/me/friends"),
                  localbackend::LocalFault {.status = 200, .body = Json {{"people", Json::array()}}, .times = 1});
    EXPECT_THROW(await(calls().friends(anna)), JsonError);
    // The first field is the token, and the backend does not know this one.
    EXPECT_EQ(syncErrorOf(calls().sendFriendRequest(bo.userID, VelmoraSession {"nope", "x", ""}))->kind(),
              VelmoraSyncError::Kind::unauthorized);
}

} // namespace
} // namespace tarvik
