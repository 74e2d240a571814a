// The friends chip as the top bar holds it, alone in a window over a friends store that talks to
// the local backend on virtual time: the request sign of its dropdown shows the friends panel in
// place of the dropdown, alone below the chip on its requests tab, and one Escape or a click beside
// it leaves nothing open; the chip then opens the dropdown afresh. Grabbed in both looks.

#include "FriendsViewFixture.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class DeskFriendsChipViewTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        for (const char* name : {"Bo Berg", "Cy Ode", "Di Fox", "Ed Gray"})
            friends().befriend(anna.userID, person(std::string(name).substr(0, 2) + "@example.com", name));
        friends().request(person("fay@example.com", "Fay Holm"), anna.userID);
        // The chip where the top bar puts it: towards the window's trailing edge.
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Friends
            Rectangle {
                id: root
                property var friendsStore: null
                width: 1280; height: 820
                color: Desk.bg
                DeskFriendsChipButton { objectName: "chip"; x: 1010; y: 13; store: root.friendsStore }
            })",
                 {1280, 820}, {{QStringLiteral("friendsStore"), QVariant::fromValue<QObject*>(store.get())}});
        window->show();
        window->requestActivate();
        settleView(20);
    }
    // The item of that name the rider sees, popups included.
    QQuickItem* shown(const char* name) const
    {
        for (QQuickItem* item : findAll(window->contentItem(), name)) {
            bool visible = true;
            for (QQuickItem* at = item; at && visible; at = at->parentItem())
                visible = at->isVisible() && at->opacity() > 0;
            if (visible)
                return item;
        }
        return nullptr;
    }
    int count(const char* name) const
    {
        int n = 0;
        for (QQuickItem* item : findAll(window->contentItem(), name))
            n += item->isVisible() ? 1 : 0;
        return n;
    }
    void clickNamed(const char* name)
    {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name;
        click(item);
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(window.get(), key);
        settleView();
    }
    QRectF inWindow(QQuickItem* item) const { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    void openDropdown()
    {
        clickNamed("chip");
        ASSERT_NE(shown("friendsCard"), nullptr);
    }
};

TEST_F(DeskFriendsChipViewTest, TheRequestSignShowsThePanelInPlaceOfTheDropdown)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "closed by Escape" : "closed by a click beside it");
        ASSERT_NO_FATAL_FAILURE(openDropdown());
        ASSERT_NE(shown("friendsCardRequests"), nullptr) << "a sign of the waiting request";
        EXPECT_EQ(shown("friendsCardRequests")->property("text").toString(), QStringLiteral("1 friend request"));
        clickNamed("friendsCardRequests");
        EXPECT_EQ(shown("friendsCard"), nullptr) << "the dropdown stayed open beside the panel";
        QQuickItem* panel = shown("friendsPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(count("friendsPanel"), 1) << "more than one panel";
        EXPECT_EQ(panel->property("tab").toString(), QStringLiteral("requests"));
        EXPECT_NE(shown("friendsPanelIncoming"), nullptr) << "Fay's request to answer";
        const QRectF chip = inWindow(shown("chip"));
        const QRectF below = inWindow(panel);
        EXPECT_GE(below.top(), chip.bottom()) << "below the chip";
        EXPECT_GE(below.left(), 0);
        EXPECT_LE(below.right(), window->width());
        if (byEscape) {
            grab(QStringLiteral("friends-chip-requests"));
            press(Qt::Key_Escape);
        } else {
            QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, window->height() - 20));
            settleView();
        }
        EXPECT_EQ(shown("friendsPanel"), nullptr);
        EXPECT_EQ(shown("friendsCard"), nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(openDropdown());
    EXPECT_EQ(shown("friendsPanel"), nullptr);
}

} // namespace
} // namespace tarvik::testing
