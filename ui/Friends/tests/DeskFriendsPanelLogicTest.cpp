// The friends panel's logic over the local backend for Anna: who shows under riding now and
// recent, the requests both ways, which friend's history opens, what Escape closes first, and
// when a typed code may be sent.
#include "FriendsViewFixture.h"

#include "DeskFriendsPanelLogic.h"

#include "foundation/qt/TaskHandle.h"

namespace tarvik::testing {
namespace {

// Anna has Bo (riding, sharing his rides) and Cy (not sharing), requests from Di and Ed, and one
// sent to Fay.
class DeskFriendsPanelLogicTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        bo = person("bo@example.com", "Bo Berg");
        cy = person("cy@example.com", "Cy Ode");
        di = person("di@example.com", "Di Fox");
        ed = person("ed@example.com", "Ed Gray");
        fay = person("fay@example.com", "Fay Holm");
        friends().befriend(anna.userID, bo);
        friends().befriend(anna.userID, cy);
        friends().setPreferences(bo, Json {{"shareHistory", true}, {"sharePower", true}});
        friends().setCurrent(bo, Json {{"course", "Alpe Loop"}});
        friends().setLastRide(cy, Json {{"startedAt", "2026-02-20T08:00:00Z"}});
        friends().request(di, anna.userID);
        friends().request(ed, anna.userID);
        friends().request(anna.userID, fay);
        panel.setStore(store.get());
        settle(store->refresh());
    }
    void settle(QCoro::Task<> task)
    {
        TaskHandle<> handle(std::move(task));
        for (int i = 0; i < 50 && !handle.isFinished(); ++i)
            settleView(1);
    }
    static std::vector<std::string> names(const QList<DeskFriendRow>& rows)
    {
        std::vector<std::string> out;
        for (const DeskFriendRow& row : rows)
            out.push_back(row.name.toStdString());
        return out;
    }
    QString idOf(const QList<DeskFriendRow>& rows, const std::string& name) const
    {
        for (const DeskFriendRow& row : rows) {
            if (row.name.toStdString() == name)
                return row.id;
        }
        return {};
    }

    std::string bo, cy, di, ed, fay;
    DeskFriendsPanelLogic panel;
};

TEST_F(DeskFriendsPanelLogicTest, FriendsSplitByWhoRidesNowAndRequestsByWhoAsked)
{
    EXPECT_TRUE(panel.signedIn());
    EXPECT_TRUE(panel.hasFriends());
    EXPECT_EQ(names(panel.ridingNow()), (std::vector<std::string> {"Bo Berg"}));
    EXPECT_EQ(names(panel.recent()), (std::vector<std::string> {"Cy Ode"}));
    EXPECT_EQ(names(panel.incoming()), (std::vector<std::string> {"Di Fox", "Ed Gray"}));
    EXPECT_EQ(names(panel.outgoing()), (std::vector<std::string> {"Fay Holm"}));
    EXPECT_TRUE(panel.errorText().isEmpty());
}

// Only the two tabs exist; any other name shows the friends.
TEST_F(DeskFriendsPanelLogicTest, OnlyTheRequestsTabIsNamedAndAnythingElseShowsFriends)
{
    EXPECT_EQ(panel.tab(), QStringLiteral("friends"));
    panel.setTab(QStringLiteral("requests"));
    EXPECT_EQ(panel.tab(), QStringLiteral("requests"));
    panel.setTab(QStringLiteral("history"));
    EXPECT_EQ(panel.tab(), QStringLiteral("friends"));
}

// A friend who keeps their rides to themselves is not opened; Escape closes the add card before
// it leaves a friend's history.
TEST_F(DeskFriendsPanelLogicTest, OnlyASharingFriendsHistoryOpensAndEscapeClosesTheAddCardFirst)
{
    panel.select(idOf(panel.recent(), "Cy Ode"));
    EXPECT_FALSE(panel.hasSelection());
    panel.select(idOf(panel.ridingNow(), "Bo Berg"));
    ASSERT_TRUE(panel.hasSelection());
    panel.setAdding(true);
    panel.escape();
    EXPECT_FALSE(panel.adding());
    EXPECT_TRUE(panel.hasSelection());
    panel.escape();
    EXPECT_FALSE(panel.hasSelection());
}

TEST_F(DeskFriendsPanelLogicTest, ACodeCanBeSentOnlyWithEightLettersAndDigits)
{
    const struct {
        const char* typed;
        bool sendable;
    } cases[] = {
        {"", false},
        {"ABCD-234", false},
        {"ABCD-2345", true},
        {"abcd 2345", true},
        {"ABCD-23456", false},
        {"AB!D-2345", false},
    };
    for (const auto& c : cases) {
        panel.setCodeInput(QString::fromLatin1(c.typed));
        EXPECT_EQ(panel.canSend(), c.sendable) << c.typed;
    }
    panel.setCodeInput(QStringLiteral("ABCD-234"));
    panel.addCode();
    EXPECT_FALSE(panel.addingCode()) << "nothing is sent for a short code";
}

TEST_F(DeskFriendsPanelLogicTest, AnAcceptedRequestMakesAFriendAtTheBackend)
{
    panel.accept(idOf(panel.incoming(), "Di Fox"));
    for (int i = 0; i < 50 && panel.incoming().size() != 1; ++i)
        settleView(1);
    EXPECT_EQ(names(panel.incoming()), (std::vector<std::string> {"Ed Gray"}));
    EXPECT_EQ(store->relation(di), FriendsStore::Relation::friend_);
}

} // namespace
} // namespace tarvik::testing
