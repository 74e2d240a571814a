// The friends panel as a rider opens it from the top bar, over the real home, the friends store
// and the local backend's friends, on virtual time: the chip's dropdown, its "Add friend" and "All
// 4 friends", the panel beside the dropdown inside windows of three sizes, and Escape closing what
// is in front, all through the window's mouse and keys. The chip's own request sign is tested in
// the friends views' tests.

#include "JourneyFixture.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalFriends.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class FriendsPanelJourneyTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    FriendsPanelJourneyTest() : SignedInRiderApp({.folder = "friends-panel-journey-"}) {}
    void SetUp() override
    {
        // Four friends and one rider who asks to be one.
        auto& accounts = backend.get<localbackend::LocalAccounts>();
        auto& friends = backend.get<localbackend::LocalFriends>();
        for (const char* name : {"Bo Berg", "Cy Ode", "Di Fox", "Ed Gray"}) {
            const std::string id = accounts.userFor(std::string(name).substr(0, 2) + "@example.com");
            friends.setName(id, name);
            friends.befriend("ana", id);
        }
        const std::string fay = accounts.userFor("fay@example.com");
        friends.setName(fay, "Fay Holm");
        friends.request(fay, "ana");
        open();
        run(2);
    }

    QQuickItem* shown(const char* name) const { return main->visibleItem(name); }
    void press(Qt::Key key)
    {
        QTest::keyClick(main->window(), key);
        main->settle();
    }
    // A rectangle of an item in the window.
    QRectF inWindow(QQuickItem* item) const { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    void openDropdown()
    {
        click("friendsChip");
        ASSERT_NE(shown("friendsCard"), nullptr);
    }
};

TEST_F(FriendsPanelJourneyTest, ThePanelStandsBesideTheDropdownAndEscapeClosesWhatIsInFront)
{
    for (const QSize size : {QSize(1280, 820), QSize(1440, 900), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        main->window()->resize(size);
        main->settle();
        ASSERT_NO_FATAL_FAILURE(openDropdown());
        // The dropdown tells of the waiting request and opens the panel on it.
        EXPECT_NE(shown("friendsCardRequests"), nullptr) << "a sign of the waiting request";
        if (shown("friendsCardRequests"))
            EXPECT_EQ(main->text("friendsCardRequests"), QStringLiteral("1 friend request"));

        click("addFriendLink");
        QQuickItem* panel = shown("friendsPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(shown("friendsPanelCode"), nullptr) << "with the code card";
        const QRectF card = inWindow(shown("friendsCard"));
        const QRectF beside = inWindow(panel);
        // Beside the dropdown, clear of it and inside the window, level with its top.
        EXPECT_TRUE(beside.right() <= card.left() || beside.left() >= card.right())
            << beside.left() << ".." << beside.right() << " card " << card.left() << ".." << card.right();
        EXPECT_GE(beside.left(), 0);
        EXPECT_LE(beside.right(), size.width());
        EXPECT_NEAR(beside.top(), card.top(), 40);
        if (size.width() == 1280) {
            main->saveImage(QStringLiteral("friends-panel-beside-light.png"));
            main->appearanceSettings().setChoice(QStringLiteral("dark"));
            main->settle();
            main->saveImage(QStringLiteral("friends-panel-beside-dark.png"));
            main->appearanceSettings().setChoice(QStringLiteral("light"));
            main->settle();
        }

        // Escape: first the code card, then the panel, then the dropdown.
        press(Qt::Key_Escape);
        EXPECT_EQ(shown("friendsPanelCode"), nullptr);
        ASSERT_NE(shown("friendsPanel"), nullptr);
        press(Qt::Key_Escape);
        EXPECT_EQ(shown("friendsPanel"), nullptr);
        ASSERT_NE(shown("friendsCard"), nullptr);
        press(Qt::Key_Escape);
        EXPECT_EQ(shown("friendsCard"), nullptr);

        // "All 4 friends" opens it on the friends.
        ASSERT_NO_FATAL_FAILURE(openDropdown());
        click("allFriendsLink");
        ASSERT_NE(shown("friendsPanel"), nullptr);
        EXPECT_EQ(shown("friendsPanel")->property("tab").toString(), QStringLiteral("friends"));
        press(Qt::Key_Escape);
        EXPECT_EQ(shown("friendsPanel"), nullptr);
        press(Qt::Key_Escape);
        EXPECT_EQ(shown("friendsCard"), nullptr);
    }
}

} // namespace
} // namespace tarvik::testing
