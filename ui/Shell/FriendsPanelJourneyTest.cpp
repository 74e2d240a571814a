// The friends panel as a rider opens it from the top bar, over the real home, the friends store
// and the local backend's friends, on virtual time: the chip's dropdown, its "Add friend" and "All
// 4 friends", the panel beside the dropdown inside windows of three sizes, and Escape closing what
// is in front, all through the window's mouse and keys; with a ride put away, the first click on
// "Return to ride" after those Escapes returns to it. The chip's own request sign is tested in
// the friends views' tests.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/start/RideExecutionModel.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalFriends.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik::testing {
namespace {

class FriendsPanelJourneyTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    FriendsPanelJourneyTest() : SignedInRiderApp({.folder = "friends-panel-journey-"}) {}
    void SetUp() override
    {
        if (riding)
            rememberDemoTrainer();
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

    // A free ride on the demo trainer, put away behind the home.
    void rideBehindTheHome()
    {
        click("startFreeRide");
        ASSERT_TRUE(shows("courseStep"));
        run(0.5);
        click("startRide");
        run(5);
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
        logic->rideLayer()->rideScreen()->minimize();
        main->settle();
        ASSERT_FALSE(logic->rideLayer()->showingActiveRide());
    }

    bool riding = false;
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
        // As tall as its list or the card needs, with no blank band under the scrim below both.
        const double needs = std::max(inWindow(shown("friendsPanelScroll")).bottom(), inWindow(shown("friendsPanelCode")).bottom() + 12);
        EXPECT_LE(inWindow(panel).bottom(), needs + 0.5) << "a blank band of " << inWindow(panel).bottom() - needs;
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

class FriendsPanelRideJourneyTest : public FriendsPanelJourneyTest {
protected:
    FriendsPanelRideJourneyTest() { riding = true; }
    void SetUp() override
    {
        // A desktop pointer, as under X11 (the offscreen platform has no hover effects).
        hoverEffects = QGuiApplication::styleHints()->useHoverEffects();
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        FriendsPanelJourneyTest::SetUp();
    }
    void TearDown() override { QGuiApplication::styleHints()->setUseHoverEffects(hoverEffects); }
    // The pointer moved onto an item's centre, resting there until its tip shows.
    void restOn(const char* name)
    {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name;
        for (QObject* child : item->findChildren<QObject*>())
            if (child->inherits("QQuickToolTip"))
                child->setProperty("delay", 0);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(main->window(), centre - QPoint(3, 0));
        QTest::mouseMove(main->window(), centre);
        main->settle();
        bool tip = false;
        for (QObject* child : item->findChildren<QObject*>())
            if (child->inherits("QQuickToolTip"))
                tip = tip || child->property("visible").toBool();
        ASSERT_TRUE(tip) << "the tip of " << name;
    }
    bool hoverEffects = false;
};

TEST_F(FriendsPanelRideJourneyTest, AfterEscapingThePanelAndTheDropdownTheFirstClickReturnsToTheRide)
{
    ASSERT_NO_FATAL_FAILURE(rideBehindTheHome());
    // The panel beside the dropdown, with and without its code card, and on its own, each closed
    // by an Escape for each while the pointer rests on the panel's add button and its tip shows.
    struct Road {
        const char* link;
        int escapes;
    };
    for (const Road road : {Road {"allFriendsLink", 2}, Road {"addFriendLink", 3}, Road {"friendsCardRequests", 1}}) {
        SCOPED_TRACE(road.link);
        ASSERT_NO_FATAL_FAILURE(openDropdown());
        click(road.link);
        ASSERT_NE(shown("friendsPanel"), nullptr);
        ASSERT_NO_FATAL_FAILURE(restOn("friends.add"));
        for (int escape = 0; escape < road.escapes; ++escape)
            press(Qt::Key_Escape);
        EXPECT_EQ(shown("friendsPanel"), nullptr) << "a tip took an Escape";
        EXPECT_EQ(shown("friendsCard"), nullptr);
        ASSERT_NO_FATAL_FAILURE(restOn("returnToRide"));
        click("returnToRide");
        EXPECT_TRUE(logic->rideLayer()->showingActiveRide()) << "the first click returns to the ride";
        logic->rideLayer()->rideScreen()->minimize();
        main->settle();
    }
}

} // namespace
} // namespace tarvik::testing
