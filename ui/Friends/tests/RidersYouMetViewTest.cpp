#include "FriendsViewFixture.h"

namespace tarvik::testing {
namespace {

// The riders met on a ride just finished, under it, over a friends store that talks to the local
// backend on virtual time, for a signed-in rider.
class RidersYouMetViewTest : public FriendsViewTest {
protected:
    // The host under a ride that started at 09:00 on the first of December.
    void load()
    {
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Friends
            Rectangle {
                width: 720; height: 260
                color: Desk.bg
                property var friendsStore: null
                RidersYouMet {
                    objectName: "host"; x: 24; y: 24; width: 672
                    store: parent.friendsStore
                    since: new Date(Date.UTC(2026, 11, 1, 9, 0, 0))
                }
            })",
                 {720, 260}, {{QStringLiteral("friendsStore"), QVariant::fromValue<QObject*>(store.get())}});
        window->show();
        settleView(20);
    }
    QQuickItem* item(const std::string& name) const
    {
        for (QQuickItem* found : findAll(root, name.c_str()))
            if (found->isVisible())
                return found;
        return nullptr;
    }
    // The control a rider's card shows: the button's or the badge's text.
    QString control(const std::string& riderID) const
    {
        QQuickItem* card = item("riderMet." + riderID);
        if (!card)
            return {};
        for (const char* name : {"riderMetAdd", "riderMetAccept", "riderMetBadge"})
            for (QQuickItem* child : card->findChildren<QQuickItem*>(QString::fromLatin1(name)))
                if (child->isVisible())
                    return child->property(std::string_view(name) == "riderMetBadge" ? "text" : "title").toString();
        return {};
    }
    QQuickItem* button(const std::string& riderID, const char* name) const
    {
        QQuickItem* card = item("riderMet." + riderID);
        return card ? card->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
};

TEST_F(RidersYouMetViewTest, TheRidersMetOnTheRideAreOfferedAndAddingOrAcceptingChangesTheirCards)
{
    const std::string bo = person("bo@example.com", "Bo Berg");
    const std::string cy = person("cy@example.com", "Cy Ode");
    const std::string di = person("di@example.com", "Di Fox");
    friends().met(anna.userID, bo, "2026-12-01T09:20:00Z");
    friends().met(anna.userID, cy, "2026-11-30T18:00:00Z"); // met on an earlier ride
    friends().met(anna.userID, di, "2026-12-01T09:40:00Z");
    friends().request(di, anna.userID);
    load();
    ASSERT_NE(item("ride.ridersYouMet"), nullptr);
    EXPECT_EQ(control(bo), "Add friend");
    EXPECT_EQ(control(di), "Accept");
    EXPECT_EQ(item("riderMet." + cy), nullptr);
    grab("riders-you-met");

    click(button(bo, "riderMetAdd"));
    settleView(20);
    EXPECT_EQ(control(bo), "Requested");
    click(button(di, "riderMetAccept"));
    settleView(20);
    EXPECT_EQ(control(di), "Friends");

    // The backend learns of more riders met a little later; the second look finds them.
    const std::string ed = person("ed@example.com", "Ed Lund");
    friends().met(anna.userID, ed, "2026-12-01T09:50:00Z");
    scheduler->advance(15);
    settleView(20);
    EXPECT_EQ(control(ed), "Add friend");
}

TEST_F(RidersYouMetViewTest, NobodyMetOrSignedOutTheBlockTakesNoRoom)
{
    load();
    EXPECT_EQ(item("ride.ridersYouMet"), nullptr);
    QQuickItem* host = root->findChild<QQuickItem*>(QStringLiteral("host"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->height(), 0);

    friends().met(anna.userID, person("bo@example.com", "Bo Berg"), "2026-12-01T09:20:00Z");
    scheduler->advance(15);
    settleView(20);
    ASSERT_NE(item("ride.ridersYouMet"), nullptr);
    EXPECT_GT(host->height(), 0);
    auto out = sync->signOut();
    settleView(20);
    EXPECT_EQ(item("ride.ridersYouMet"), nullptr);
}

} // namespace
} // namespace tarvik::testing
