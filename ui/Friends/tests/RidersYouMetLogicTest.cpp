/*
 * Checks which riders met on a ride are offered to Anna, how each card names their relation, and
 * when the suggestions are loaded. SetUp gives the backend five riders in different situations,
 * show() starts the logic for the ride, and settleView lets its requests finish. The timing tests
 * move the shared virtual clock and count the suggestion requests in the backend's log. The logic
 * must be destroyed before the store it points to.
 */
#include "FriendsViewFixture.h"

#include "RidersYouMetLogic.h"

#include <QTimeZone>

namespace tarvik::testing {
namespace {

// The riders met on a ride that started 2026-05-09 06:00 UTC, over the local backend, for Anna.
class RidersYouMetLogicTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        bo = person("bo@example.com", "Bo Berg");
        cy = person("cy@example.com", "Cy Ode");
        di = person("di@example.com", "Di Fox");
        ed = person("ed@example.com", "Ed Gray");
        fay = person("fay@example.com", "Fay Holm");
        friends().met(anna.userID, bo, "2026-05-09T06:30:00Z");
        friends().met(anna.userID, cy, "2026-05-09T06:40:00Z");
        friends().met(anna.userID, di, "2026-05-09T06:50:00Z");
        // Met on an earlier ride, and a friend already: neither is offered.
        friends().met(anna.userID, ed, "2026-05-08T18:00:00Z");
        friends().befriend(anna.userID, fay);
        friends().met(anna.userID, fay, "2026-05-09T06:20:00Z");
        // The direction of a request decides the card: Anna asked Cy, so he reads "requested"; Di
        // asked Anna, so that card reads "incoming". Bo has no request either way and reads
        // "none".
        friends().request(anna.userID, cy);
        friends().request(di, anna.userID);
    }
    void TearDown() override
    {
        met.reset();
        FriendsViewTest::TearDown();
    }
    // Returns before anything has settled, so a test calls settleView() before it reads the cards
    // or counts the loads.
    RidersYouMetLogic& show()
    {
        met = std::make_unique<RidersYouMetLogic>();
        met->classBegin();
        met->setStore(store.get());
        met->setSince(rideStart);
        met->componentComplete();
        return *met;
    }
    // name: relation, in the backend's order.
    std::vector<std::string> cards() const
    {
        std::vector<std::string> out;
        for (const DeskRiderMetRow& card : met->cards())
            out.push_back(card.name.toStdString() + ": " + card.relation.toStdString());
        return out;
    }
    size_t suggestionLoads() const { return backend->requestsTo("GET", QStringLiteral("v1/me/friend-suggestions")).size(); }

    const QDateTime rideStart = QDateTime(QDate(2026, 5, 9), QTime(6, 0), QTimeZone::utc());
    std::string bo, cy, di, ed, fay;
    std::unique_ptr<RidersYouMetLogic> met;
};

TEST_F(RidersYouMetLogicTest, EachRiderMetOnTheRideIsOfferedByHowAnnaRelatesToThem)
{
    RidersYouMetLogic& shown = show();
    settleView();
    ASSERT_TRUE(shown.shows());
    EXPECT_EQ(cards(), (std::vector<std::string> {"Bo Berg: none", "Cy Ode: requested", "Di Fox: incoming"}));
    const DeskRiderMetRow first = shown.cards().front();
    // The card's id is the backend's user ID, the same value that add() and accept() take.
    EXPECT_EQ(first.id.toStdString(), bo);
    EXPECT_EQ(first.initials, QStringLiteral("BB"));
}

TEST_F(RidersYouMetLogicTest, AddAndAcceptChangeTheCardsControls)
{
    RidersYouMetLogic& shown = show();
    settleView();
    // Both are sent before either has settled. Bo goes from "none" to "requested" and Di from
    // "incoming" to "friend", while Cy's card stays as it was.
    shown.add(QString::fromStdString(bo));
    shown.accept(QString::fromStdString(di));
    settleView(6);
    EXPECT_EQ(cards(), (std::vector<std::string> {"Bo Berg: requested", "Cy Ode: requested", "Di Fox: friend"}));
}

TEST_F(RidersYouMetLogicTest, RidersTheBackendLearnsOfLaterAppear15SecondsOn)
{
    RidersYouMetLogic& shown = show();
    settleView();
    ASSERT_EQ(suggestionLoads(), 1u);
    const std::string gus = person("gus@example.com", "Gus Ide");
    friends().met(anna.userID, gus, "2026-05-09T07:00:00Z");
    // The clock counts seconds, and settleView advances it by 0, so settling uses up none of the
    // wait: 14.9 is still too early, and the next 0.1 makes 15.
    scheduler->advance(14.9);
    settleView();
    EXPECT_EQ(suggestionLoads(), 1u);
    scheduler->advance(0.1);
    settleView();
    EXPECT_EQ(suggestionLoads(), 2u);
    // The three riders from before and Gus, met at 07:00, after the ride's start.
    EXPECT_EQ(shown.cards().size(), 4);
    // Long enough for four more waits of 15 seconds, had the load repeated.
    scheduler->advance(60);
    settleView();
    EXPECT_EQ(suggestionLoads(), 2u) << "two loads, no loop";
}

TEST_F(RidersYouMetLogicTest, LeavingTheScreenEndsTheLoad)
{
    show();
    settleView();
    ASSERT_EQ(suggestionLoads(), 1u);
    // Destroyed while the second load is still due; the 15 seconds that follow would otherwise
    // bring it.
    met.reset();
    scheduler->advance(15);
    settleView();
    EXPECT_EQ(suggestionLoads(), 1u);
}

TEST_F(RidersYouMetLogicTest, NothingLoadsOffScreenOrWithoutARide)
{
    // Has a store and a ride but never gets componentComplete, which is what starts the loading.
    RidersYouMetLogic early;
    early.classBegin();
    early.setStore(store.get());
    early.setSince(rideStart);
    settleView();
    EXPECT_EQ(suggestionLoads(), 0u);

    // Completed, but with no ride start set. The count covers both objects, as the first is still
    // alive here.
    RidersYouMetLogic noRide;
    noRide.classBegin();
    noRide.setStore(store.get());
    noRide.componentComplete();
    settleView();
    EXPECT_EQ(suggestionLoads(), 0u);
    EXPECT_FALSE(noRide.shows());
}

TEST_F(RidersYouMetLogicTest, TheCardsGoWhenAnnaSignsOut)
{
    RidersYouMetLogic& shown = show();
    settleView();
    ASSERT_TRUE(shown.shows());
    sync->disconnect();
    settleView();
    EXPECT_FALSE(shown.shows());
}

TEST_F(RidersYouMetLogicTest, NoOneMetOnTheRideShowsNothing)
{
    met = std::make_unique<RidersYouMetLogic>();
    met->classBegin();
    met->setStore(store.get());
    // Two hours into the ride and later than every meeting in SetUp, the last being Di's at 06:50.
    met->setSince(QDateTime(QDate(2026, 5, 9), QTime(8, 0), QTimeZone::utc()));
    met->componentComplete();
    settleView();
    // The load did take place, so the empty list is its outcome and not a sign that nothing was
    // asked.
    EXPECT_EQ(suggestionLoads(), 1u);
    EXPECT_FALSE(met->shows());
    EXPECT_TRUE(met->cards().isEmpty());
}

} // namespace
} // namespace tarvik::testing
