/*
 * Checks the home card's short list, its search, adding a rider and its signed-out text. The card
 * reads from the fixture's store, and the tests do the loading: they change the backend, call
 * `load` to bring the store up to date, and then read the card. A backend change made after `load`
 * therefore needs another one before the card is checked.
 */
#include "FriendsViewFixture.h"

#include "DeskFriendsCardLogic.h"

#include "foundation/qt/TaskHandle.h"

namespace tarvik::testing {
namespace {

// The home's friends card over the local backend for Anna: her friends as the test makes them,
// and Renée Roux and Rob Lind, met on a ride.
class DeskFriendsCardLogicTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        renee = person("re@example.com", "Ren\u00e9e Roux");
        rob = person("rob@example.com", "Rob Lind");
        friends().met(anna.userID, renee, "2026-05-01T10:00:00Z");
        friends().met(anna.userID, rob, "2026-05-02T10:00:00Z");
        // The card is a member, made before any set-up has run, so it is given its store here.
        card.setStore(store.get());
    }
    void befriend(const char* email, const char* name) { friends().befriend(anna.userID, person(email, name)); }
    // Pumps the view one round at a time until the task ends. The limit of 50 rounds keeps a task
    // that never ends from hanging the test.
    void settle(QCoro::Task<> task)
    {
        TaskHandle<> handle(std::move(task));
        for (int i = 0; i < 50 && !handle.isFinished(); ++i)
            settleView(1);
    }
    // What the home loads for the card: the friends and requests, and the riders met.
    void load()
    {
        settle(store->refresh());
        settle(store->loadSuggestions(std::nullopt));
    }
    // Serves friend rows and rider rows alike: a row type needs only a `name` that is a QString.
    template<class Row>
    static std::vector<std::string> names(const QList<Row>& rows)
    {
        std::vector<std::string> out;
        for (const Row& row : rows)
            out.push_back(row.name.toStdString());
        return out;
    }

    std::string renee;
    std::string rob;
    DeskFriendsCardLogic card;
};

TEST_F(DeskFriendsCardLogicTest, TheCardListsThreeFriendsAndOffersAllFromFour)
{
    befriend("bo@example.com", "Bo Berg");
    befriend("cy@example.com", "Cy Ode");
    befriend("di@example.com", "Di Fox");
    load();
    EXPECT_EQ(card.listed().size(), 3);
    EXPECT_TRUE(card.allFriends().isEmpty()) << "three friends are all on the card";
    // The fourth friend tips the balance: the list stays at three, and the text counts all four,
    // not just the one left out.
    befriend("ed@example.com", "Ed Gray");
    load();
    EXPECT_EQ(card.listed().size(), 3);
    EXPECT_EQ(card.allFriends(), QStringLiteral("All 4 friends"));
}

TEST_F(DeskFriendsCardLogicTest, TheSearchFindsFriendsAndRidersMetWhateverTheAccents)
{
    befriend("bo@example.com", "Bo Berg");
    befriend("rolf@example.com", "Rolf Ek");
    load();
    struct Case {
        const char* typed;
        std::vector<std::string> friends;
        std::vector<std::string> riders;
    };
    // "ro" finds the starts of Rolf, Roux and Rob, in friends and riders at once. "RENEE" must
    // match in spite of its capitals and the missing accent, and "berg" and "lind" match surnames.
    const Case cases[] = {
        {"ro", {"Rolf Ek"}, {"Ren\u00e9e Roux", "Rob Lind"}},
        {"RENEE", {}, {"Ren\u00e9e Roux"}},
        {"berg", {"Bo Berg"}, {}},
        {"lind", {}, {"Rob Lind"}},
    };
    for (const Case& c : cases) {
        card.setQuery(QString::fromUtf8(c.typed));
        EXPECT_TRUE(card.searching());
        std::vector<std::string> riders = names(card.foundRiders());
        // The order of the riders found is not under test, so they are sorted to match the table,
        // where "Ren" comes before "Rob".
        std::sort(riders.begin(), riders.end());
        EXPECT_EQ(names(card.foundFriends()), c.friends) << c.typed;
        EXPECT_EQ(riders, c.riders) << c.typed;
        EXPECT_TRUE(card.noMatch().isEmpty()) << c.typed;
    }
    card.setQuery(QStringLiteral("zed"));
    EXPECT_EQ(card.noMatch(), QString::fromUtf8("No friend or rider you met is called \u201czed\u201d."));
    // An empty query is no search at all: it finds no friends, rather than all of them, and gives
    // no message about a missing match.
    card.setQuery(QString());
    EXPECT_FALSE(card.searching());
    EXPECT_TRUE(card.foundFriends().isEmpty());
    EXPECT_TRUE(card.noMatch().isEmpty());
}

TEST_F(DeskFriendsCardLogicTest, AddingARiderMetMarksTheRequest)
{
    load();
    card.setQuery(QStringLiteral("rob"));
    // Stops the test here if the rider is not found, since `front` on an empty list is undefined.
    ASSERT_EQ(card.foundRiders().size(), 1);
    EXPECT_FALSE(card.foundRiders().front().requested);
    card.add(QString::fromStdString(rob));
    // The test holds no task for the request, so it pumps a fixed ten rounds to let it through
    // before loading again.
    for (int i = 0; i < 10; ++i)
        settleView(1);
    load();
    // The query is still "rob", so this is the same rider as before, now with the request marked.
    EXPECT_TRUE(card.foundRiders().front().requested);
}

TEST_F(DeskFriendsCardLogicTest, SignedOutTheCardAsksToSignIn)
{
    load();
    // Kept from before signing out, to show that the text really changes with the account and is
    // not one sentence for both cases.
    const QString signedInText = card.emptyText();
    sync->disconnect();
    settleView();
    EXPECT_FALSE(card.signedIn());
    EXPECT_EQ(card.emptyText(), QStringLiteral("Sign in to add friends and see when they ride."));
    EXPECT_NE(card.emptyText(), signedInText);
    EXPECT_TRUE(card.listed().isEmpty());
}

} // namespace
} // namespace tarvik::testing
