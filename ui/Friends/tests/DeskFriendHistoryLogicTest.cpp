/*
 * Checks how a friend's ride history loads, is refused, changes from one friend to another and is
 * dropped on signing out. `SetUp` fills the backend, `show` brings a history on screen, and
 * `waitForLoad` pumps until it stops loading; a test that reads or changes the history between
 * those two calls sees it in mid-load. The default locale and time zone belong to the whole
 * process, so each test puts back the ones it found.
 */
#include "FriendsViewFixture.h"

#include "DeskFriendHistoryLogic.h"
#include "Testing/GoldenRows.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace tarvik::testing {
namespace {

// One friend's ride history over the local backend, for Anna with two friends: Bo shares his
// history, Cy does not. The store talks over the socket, so an answer lands only when the test
// pumps the network and a load can be overtaken.
class DeskFriendHistoryLogicTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        // Built after the base set-up, because it takes the client, sync and scheduler from there.
        store = std::make_unique<FriendsStore>(*client, sync, scheduler);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        // ICU takes ownership of the zone handed over. Stockholm is one hour ahead of UTC on both
        // ride dates, so r1 at 18:30Z falls at 19:30 local time and r2 at 07:00Z at 08:00.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Stockholm"));
        bo = person("bo@example.com", "Bo Berg");
        cy = person("cy@example.com", "Cy Ode");
        friends().befriend(anna.userID, bo);
        friends().befriend(anna.userID, cy);
        friends().setPreferences(bo, Json {{"shareHistory", true}, {"sharePower", true}});
        friends().addRide(bo, Json {{"id", "r1"}, {"name", "Tempo"}, {"startedAt", "2026-03-01T18:30:00Z"}, {"ride", Json {{"workout", "Tempo 2x20"}, {"course", "Alpe Loop"}}}, {"movingTimeS", 3725}, {"distanceM", 31400}, {"avgPower", 214}, {"tss", 71.6}, {"avgHr", 150}});
        // Has no name, distance or power, so the golden rows also cover a ride with little to
        // show.
        friends().addRide(bo, Json {{"id", "r2"}, {"startedAt", "2026-02-27T07:00:00Z"}, {"movingTimeS", 1800}});
    }
    void TearDown() override
    {
        // The history was given a plain pointer to the store, so it goes before the base fixture
        // is taken down.
        history.reset();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
        // `release` gives the saved zone back to ICU, which owns its default; keeping it in `zone`
        // too would free it twice.
        icu::TimeZone::adoptDefault(zone.release());
        FriendsViewTest::TearDown();
    }
    // The history as QML makes it: properties first, then on screen.
    DeskFriendHistoryLogic& show(const std::string& friendID)
    {
        history = std::make_unique<DeskFriendHistoryLogic>();
        history->classBegin();
        history->setStore(store.get());
        history->setFriendID(QString::fromStdString(friendID));
        history->componentComplete();
        return *history;
    }
    void waitForLoad()
    {
        pumpUntil([this] { return !history->loading(); });
    }
    std::vector<QString> rideIDs() const
    {
        std::vector<QString> out;
        for (const DeskFriendRideRow& row : history->rides())
            out.push_back(row.id);
        return out;
    }

    const QString notShared = QString::fromUtf8("Couldn\u2019t load this ride history. It may no longer be shared.");
    // Dates follow the display locale (this program's, en_US) and the process's zone: fixed, so
    // the rows read the same everywhere.
    icu::Locale locale = icu::Locale::getDefault();
    // Member initialisers run when the fixture is made, before `SetUp` changes the default, so
    // this holds the zone to go back to.
    std::unique_ptr<icu::TimeZone> zone {icu::TimeZone::createDefault()};
    std::string bo;
    std::string cy;
    std::unique_ptr<DeskFriendHistoryLogic> history;
};

TEST_F(DeskFriendHistoryLogicTest, ASharedHistoryShowsItsRidesAsTheirRows)
{
    DeskFriendHistoryLogic& shown = show(bo);
    // The network has not been pumped since `show`, so no answer can have landed yet.
    EXPECT_TRUE(shown.loading());
    EXPECT_TRUE(shown.rides().isEmpty());
    waitForLoad();
    EXPECT_FALSE(shown.loading());
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(shown.error().isEmpty());
    // Bo shares his power but not his heart rate.
    expectRowsMatchGolden(QVariant::fromValue(shown.rides()), "friend-history-rows");
}

TEST_F(DeskFriendHistoryLogicTest, AHistoryNotSharedShowsOneSentenceAndNoRows)
{
    DeskFriendHistoryLogic& shown = show(cy);
    waitForLoad();
    EXPECT_FALSE(shown.loading());
    EXPECT_FALSE(shown.empty()) << "a failure is not an empty history";
    EXPECT_EQ(shown.error(), notShared);
    EXPECT_TRUE(shown.rides().isEmpty());
}

TEST_F(DeskFriendHistoryLogicTest, AFriendWithoutRidesHasAnEmptyHistory)
{
    // With sharing on and no rides added, the backend has an empty list to give instead of a
    // refusal, so `empty` is true and `error` stays blank.
    friends().setPreferences(cy, Json {{"shareHistory", true}});
    DeskFriendHistoryLogic& shown = show(cy);
    waitForLoad();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(shown.error().isEmpty());
}

TEST_F(DeskFriendHistoryLogicTest, NothingLoadsBeforeTheHistoryIsOnScreen)
{
    // Forgets the requests made so far, so that the check below counts only what `early` sends.
    backend->clearRequests();
    DeskFriendHistoryLogic early;
    early.classBegin();
    early.setStore(store.get());
    early.setFriendID(QString::fromStdString(bo));
    settleView();
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/me/friends/{id}/rides")).empty());
    // Without `componentComplete` it reads as still loading, not as an empty history.
    EXPECT_TRUE(early.loading());
}

TEST_F(DeskFriendHistoryLogicTest, WhatAnEarlierFriendsLoadBringsBackNeverShowsUnderTheNextOne)
{
    DeskFriendHistoryLogic& shown = show(cy);
    // Switched to Bo before Cy's refusal came back.
    shown.setFriendID(QString::fromStdString(bo));
    waitForLoad();
    // Loading may end with Bo's answer alone. Waiting for both requests and then settling gives
    // Cy's late refusal its chance to do harm; without this the checks could pass before it
    // arrived.
    pumpUntil([this] { return backend->requestsTo("GET", QStringLiteral("v1/me/friends/{id}/rides")).size() == 2; });
    settleView();
    EXPECT_EQ(rideIDs(), (std::vector<QString> {"r1", "r2"}));
    EXPECT_TRUE(shown.error().isEmpty()) << shown.error().toStdString();

    // The other way round: Bo's two rows must give way to Cy's refusal.
    shown.setFriendID(QString::fromStdString(cy));
    waitForLoad();
    EXPECT_EQ(shown.error(), notShared);
    EXPECT_TRUE(rideIDs().empty());
}

TEST_F(DeskFriendHistoryLogicTest, SigningOutDropsTheRidesShown)
{
    DeskFriendHistoryLogic& shown = show(bo);
    waitForLoad();
    // With no rides shown beforehand, the check after signing out would pass without proving
    // anything.
    ASSERT_EQ(rideIDs().size(), 2u);
    sync->disconnect();
    settleView();
    EXPECT_TRUE(rideIDs().empty()) << "another account never sees this one's friend";
    EXPECT_EQ(shown.error(), notShared);
}

} // namespace
} // namespace tarvik::testing
