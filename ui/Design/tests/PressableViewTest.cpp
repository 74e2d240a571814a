/*
 * Checks that the kit's controls can be used without a mouse. The DeskPressable tests load one
 * shared scene and count what clicks, keys and assistive presses do, then look at the toggle state
 * and the focus ring. PressReach serves in two ways: press() stands for assistive technology in
 * the first tests, and shortfalls() is itself tested last on a scene with deliberate gaps.
 */
#include "KitFixture.h"

#include "Testing/PressReach.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace tarvik::testing {
namespace {

// Two pressables, a kit button and a field, with a count of what each press did.
const char* const pressables = R"(Item {
    width: 400; height: 120
    property int presses: 0
    property int menus: 0
    DeskPressable {
        objectName: "row"; x: 10; y: 10; width: 120; height: 40; text: "Open the ride"
        hasMenu: true
        onClicked: parent.presses++
        onMenuRequested: parent.menus++
    }
    DeskPressable {
        objectName: "check"; x: 140; y: 10; width: 80; height: 40; text: "Heart rate"
        checkable: true
    }
    DeskButton { objectName: "kitButton"; x: 230; y: 10; title: "Save"; onAction: parent.presses += 100 }
    TextInput { objectName: "field"; x: 10; y: 70; width: 100; height: 30; activeFocusOnTab: true }
})";

// The counters are never reset, so each expected number includes the steps before it: one click,
// three keys and one assistive press make 1, 4 and 5.
TEST(DeskPressableView, SpaceReturnEnterTheClickAndTheAssistivePressEachPressOnce)
{
    KitView view;
    QQuickItem* root = view.load(QString::fromLatin1(pressables), {400, 120});
    ASSERT_TRUE(root);
    QQuickItem* row = view.item("row");

    view.click(row);
    EXPECT_EQ(root->property("presses").toInt(), 1);
    // The click must also leave the focus on the row, since the keys that follow go to whatever
    // has it.
    EXPECT_TRUE(row->hasActiveFocus());
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        view.key(key);
    EXPECT_EQ(root->property("presses").toInt(), 4);
    EXPECT_TRUE(PressReach::press(row));
    view.settle();
    EXPECT_EQ(root->property("presses").toInt(), 5);

    // Its menu: right button, the menu key and Shift+F10.
    view.key(Qt::Key_Menu);
    EXPECT_EQ(root->property("menus").toInt(), 1);
    view.key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(root->property("menus").toInt(), 2);
    // The click goes to the window, so the point inside the row is mapped to the scene first.
    QTest::mouseClick(view.window(), Qt::RightButton, {}, row->mapToScene({20, 20}).toPoint());
    EXPECT_EQ(root->property("menus").toInt(), 3);
    // Still 5 after three menu requests: asking for the menu must not count as a press as well.
    EXPECT_EQ(root->property("presses").toInt(), 5);
}

TEST(DeskPressableView, KitButtonsAnswerReturnAsTheyDoSpace)
{
    KitView view;
    QQuickItem* root = view.load(QString::fromLatin1(pressables), {400, 120});
    ASSERT_TRUE(root);
    // The item that takes the focus and the press is a control inside the DeskButton, so it is
    // looked up by its own name.
    QQuickItem* button = KitView::items(view.item("kitButton"), "deskButtonControl").value(0);
    ASSERT_TRUE(button);
    button->forceActiveFocus(Qt::TabFocusReason);
    view.key(Qt::Key_Space);
    // This button adds 100 where the row adds 1, so a press that reached the row by mistake would
    // show in the total.
    EXPECT_EQ(root->property("presses").toInt(), 100);
    view.key(Qt::Key_Return);
    EXPECT_EQ(root->property("presses").toInt(), 200);
    EXPECT_TRUE(PressReach::press(button));
    view.settle();
    EXPECT_EQ(root->property("presses").toInt(), 300);
}

TEST(DeskPressableView, ACheckableOneTogglesAndSaysSo)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(pressables), {400, 120}));
    QQuickItem* check = view.item("check");
    // Qt leaves accessibility inactive until something asks for it, so the test turns it on before
    // querying the item.
    QAccessible::setActive(true);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(check);
    ASSERT_TRUE(spoken);
    // The checkable property alone has to give this role; the scene sets none.
    EXPECT_EQ(spoken->role(), QAccessible::CheckBox);
    EXPECT_FALSE(spoken->state().checked);
    EXPECT_TRUE(PressReach::press(check));
    view.settle();
    // From here the state alternates: the assistive press checks it, Return clears it and Space
    // checks it again. A key that toggled twice would leave the state as it was and fail.
    EXPECT_TRUE(check->property("checked").toBool());
    check->forceActiveFocus();
    view.key(Qt::Key_Return);
    EXPECT_FALSE(check->property("checked").toBool());
    view.key(Qt::Key_Space);
    EXPECT_TRUE(check->property("checked").toBool());
}

TEST(DeskPressableView, TheRingShowsOnlyForTheKeyboardFocus)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(pressables), {400, 120}));
    QQuickItem* row = view.item("row");
    QQuickItem* check = view.item("check");
    QQuickItem* rowRing = KitView::items(row, "focusRing").value(0);
    QQuickItem* checkRing = KitView::items(check, "focusRing").value(0);
    ASSERT_TRUE(rowRing && checkRing);
    // A click gives the row the focus without a ring. Tab then moves on to the next pressable,
    // whose ring must show because the focus came from the keyboard.
    view.click(row);
    EXPECT_FALSE(rowRing->isVisible());
    view.key(Qt::Key_Tab);
    EXPECT_TRUE(check->hasActiveFocus());
    EXPECT_TRUE(checkRing->isVisible());
    EXPECT_FALSE(rowRing->isVisible());
}

TEST(PressReach, FindsWhatOnlyAMouseCanUse)
{
    KitView view;
    // Each item is one case. Four must go unreported: the complete pressable, the backdrop marked
    // pointerOnly, the area that accepts no buttons and so only hovers, and the field with
    // activeFocusOnTab.
    QQuickItem* root = view.load(R"(Item {
        width: 400; height: 200
        DeskPressable { objectName: "fine"; width: 50; height: 30; text: "Fine" }
        Rectangle {
            objectName: "mouseOnly"; x: 60; width: 50; height: 30
            MouseArea { anchors.fill: parent; onClicked: {} }
        }
        Rectangle {
            objectName: "backdrop"; x: 120; width: 50; height: 30
            MouseArea { property bool pointerOnly: true; anchors.fill: parent; onClicked: {} }
        }
        Rectangle {
            objectName: "hoverOnly"; x: 180; width: 50; height: 30
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.NoButton; hoverEnabled: true }
        }
        Rectangle {
            objectName: "tapOnly"; x: 240; width: 50; height: 30
            TapHandler { onTapped: {} }
        }
        DeskPressable { objectName: "nameless"; x: 300; width: 30; height: 30 }
        DeskPressable { objectName: "untabbed"; x: 340; width: 30; height: 30; text: "Far"; focusPolicy: Qt.ClickFocus }
        TextInput { objectName: "untabbedField"; y: 100; width: 100; height: 30 }
        TextInput { objectName: "tabbedField"; y: 140; width: 100; height: 30; activeFocusOnTab: true }
    })",
                                 {400, 200});
    ASSERT_TRUE(root);
    QStringList found = PressReach::shortfalls(view.window(), root);
    // Sorted so that the test does not depend on the order in which the scene is searched; the
    // expected list below is in sorted order too.
    found.sort();
    EXPECT_EQ(found, (QStringList {
                         QStringLiteral("mouse only: mouseOnly"),
                         QStringLiteral("mouse only: tapOnly"),
                         QStringLiteral("no name: nameless"),
                         QStringLiteral("not in the Tab order: untabbed \"Far\""),
                         QStringLiteral("text field not in the Tab order: untabbedField"),
                     }))
        << found.join(u'\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
