/*
 * Drives a DesktopControllerNavigator with button presses against a small QML scene in a window,
 * and checks where the focus and the ring end up. Time comes from a ManualScheduler, so the retry
 * for targets, the re-check after a press and the rest period pass when a test advances it. On an
 * unused navigator the first button waits for such an advance and then only shows the ring; the
 * buttons after it act within press(). Results are read from the scene's press counters, from item
 * visibility and from the navigator's internals.
 */
#include "Controller/DesktopControllerNavigator.h"

#include "testing/ManualScheduler.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tarvik {
namespace {

QGuiApplication& application()
{
    // Qt allows one application object per process, so one that a test runner or an earlier test
    // made is reused.
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return *existing;
    // QGuiApplication keeps a reference to argc and the argv pointers for its whole life, so they
    // are static. The application itself is never deleted and outlives every fixture.
    static int argc = 1;
    static char name[] = "controller-tests";
    static char* argv[] = {name, nullptr};
    return *new QGuiApplication(argc, argv);
}

// A page of three buttons in a row above a scrolled list, and a dialog on layer 10 that the first
// button opens, with its own two buttons of which "Confirm" is primary; Escape closes it.
const char* const scene = R"(
import QtQuick
Rectangle {
    id: root
    width: 800; height: 600
    color: "white"
    property int pressedOpen: 0
    property int pressedConfirm: 0
    property int pressedBeneath: 0
    focus: true
    Keys.onEscapePressed: dialog.visible = false
    component Button: Rectangle {
        property bool controllerTarget: true
        property bool controllerPrimary: false
        property real controllerCornerRadius: radius
        signal clicked()
        width: 120; height: 40; radius: 10
        color: "#ddd"
        MouseArea { anchors.fill: parent; onClicked: parent.clicked() }
    }
    Row {
        x: 100; y: 100; spacing: 40
        Button { objectName: "open"; onClicked: { root.pressedOpen++; dialog.visible = true } }
        Button { objectName: "middle"; onClicked: root.pressedBeneath++ }
        Button { objectName: "last"; onClicked: root.pressedBeneath++ }
    }
    Flickable {
        objectName: "list"
        x: 100; y: 380; width: 300; height: 200
        clip: true
        contentHeight: column.height
        Column {
            id: column
            spacing: 20
            Repeater {
                model: 10
                Button { objectName: "row" + index; height: 50 }
            }
        }
    }
    Item {
        id: dialog
        objectName: "dialog"
        property int controllerLayer: 10
        anchors.fill: parent
        visible: false
        Rectangle { anchors.fill: parent; color: "#80000000" }
        Row {
            anchors.centerIn: parent; spacing: 20
            Button { objectName: "cancel"; onClicked: dialog.visible = false }
            Button { objectName: "confirm"; controllerPrimary: true; onClicked: root.pressedConfirm++ }
        }
    }
}
)";

// Builds the scene, window and navigator anew for each test, so counters, focus and the
// scheduler's clock start fresh. Members are destroyed in reverse order of declaration: the
// component goes before its engine, and both go while the application still exists.
class ControllerNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        component = std::make_unique<QQmlComponent>(&engine);
        component->setData(scene, QUrl("qrc:/controller-scene.qml"));
        // A failed ASSERT here skips the test body, but TearDown still runs; it copes because root
        // and navigator are null until they are set.
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        root = qobject_cast<QQuickItem*>(component->create());
        ASSERT_NE(root, nullptr);
        window.resize(800, 600);
        // This sets the visual parent only. The window does not own the item, which is why
        // TearDown deletes it.
        root->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        QCoreApplication::processEvents();
        // The scene's Escape handler sits on the root item and gets keys only while that has
        // active focus, which the tests of back depend on.
        root->forceActiveFocus();
        navigator = std::make_unique<DesktopControllerNavigator>(scheduler, [this] { return &window; });
    }
    void TearDown() override
    {
        // The navigator goes first, while the window and the items it works on still exist.
        navigator.reset();
        delete root;
    }

    // By name through the item tree (a Repeater's rows are no QObject children of it).
    QQuickItem* item(const char* name) const { return find(root, QString::fromLatin1(name)); }
    // Depth first, starting with the item itself; the first match wins, so names in the scene must
    // be unique. Null when nothing matches, and the tests use the result unchecked.
    static QQuickItem* find(QQuickItem* under, const QString& name)
    {
        if (under->objectName() == name)
            return under;
        for (QQuickItem* child : under->childItems())
            if (QQuickItem* found = find(child, name))
                return found;
        return nullptr;
    }
    // An empty string stands for no focus, which works because each button in the scene has a
    // name.
    QString focused() const
    {
        QQuickItem* f = DesktopControllerNavigatorInternals::focusedItem(*navigator);
        return f ? f->objectName() : QString();
    }
    // Runs what is already due but does not move the clock; delayed work needs an advance() in the
    // test.
    void press(ControllerNavigation button)
    {
        navigator->receive(button);
        scheduler->runDue();
    }
    // A property the root lacks also reads as 0, so a misspelt name would satisfy a check for 0.
    int count(const char* property) const { return root->property(property).toInt(); }

    // Made before the engine, which needs the application.
    struct ApplicationFirst {
        // Must stay declared above the engine and the window: members are built in order of
        // declaration, before SetUp runs.
        ApplicationFirst() { application(); }
    } applicationFirst;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> component;
    QQuickWindow window;
    QQuickItem* root = nullptr;
    std::unique_ptr<DesktopControllerNavigator> navigator;
};

TEST_F(ControllerNavigatorTest, FirstButtonWaitsForTargetsThenShowsTheRingNearestTheCentre)
{
    EXPECT_FALSE(navigator->inUse());
    press(ControllerNavigation::right);
    EXPECT_TRUE(navigator->inUse());
    EXPECT_FALSE(navigator->isActive()) << "carried out once the retry finds targets";
    scheduler->advance(0.05);
    // In the 800 x 600 window "middle" and "last" both have their centre 80 across and 180 up from
    // (400, 300); the test settles that "middle" gets the ring.
    EXPECT_TRUE(navigator->isActive());
    // The first button only shows the ring; it does not move it.
    EXPECT_EQ(focused(), "middle");
    // "middle" lies at (260, 100) with 120 x 40, so the ring, 4 wider on each side, is (256, 96)
    // with 128 x 48.
    const QRectF target = item("middle")->mapRectToScene(QRectF(0, 0, 120, 40));
    EXPECT_EQ(DesktopControllerNavigatorInternals::ringFrame(*navigator), target.adjusted(-4, -4, 4, 4));
}

TEST_F(ControllerNavigatorTest, DirectionsMoveAndSelectPressesAtTheCentre)
{
    // This press only wakes the navigator on "middle". From there left gives "open", and two
    // rights pass "middle" again to reach "last".
    press(ControllerNavigation::down);
    scheduler->advance(0.05);
    press(ControllerNavigation::left);
    EXPECT_EQ(focused(), "open");
    press(ControllerNavigation::right);
    press(ControllerNavigation::right);
    EXPECT_EQ(focused(), "last");
    press(ControllerNavigation::select);
    EXPECT_EQ(count("pressedBeneath"), 1);
    EXPECT_TRUE(navigator->isActive()) << "the synthetic click is not the rider's mouse";
}

TEST_F(ControllerNavigatorTest, ADialogOnAHigherLayerCapturesTheControllerAndGivesItBack)
{
    press(ControllerNavigation::left);
    scheduler->advance(0.05);
    press(ControllerNavigation::left);
    ASSERT_EQ(focused(), "open");

    // The click runs the button's handler at once, so the counter and the dialog can be checked
    // before any time passes.
    press(ControllerNavigation::select);
    EXPECT_EQ(count("pressedOpen"), 1);
    ASSERT_TRUE(item("dialog")->isVisible());
    // 0.35 s after the press the dialog's primary button, new since the press, takes the focus.
    scheduler->advance(0.35);
    EXPECT_EQ(focused(), "confirm");

    // Only the dialog's buttons can be reached now.
    for (auto button : {ControllerNavigation::up, ControllerNavigation::down, ControllerNavigation::left,
                        ControllerNavigation::left, ControllerNavigation::right}) {
        press(button);
        EXPECT_TRUE(focused() == "cancel" || focused() == "confirm") << focused().toStdString();
    }
    // Wherever the loop ended, right leads to "confirm", the right one of the dialog's two
    // buttons.
    press(ControllerNavigation::right);
    EXPECT_EQ(focused(), "confirm");
    press(ControllerNavigation::select);
    EXPECT_EQ(count("pressedConfirm"), 1);
    EXPECT_EQ(count("pressedBeneath"), 0);

    // Cancel closes the dialog; the next re-check brings the focus back to the page's last one.
    press(ControllerNavigation::left);
    ASSERT_EQ(focused(), "cancel");
    press(ControllerNavigation::select);
    EXPECT_FALSE(item("dialog")->isVisible());
    scheduler->advance(0.35);
    EXPECT_EQ(focused(), "open");
}

TEST_F(ControllerNavigatorTest, AnOpenLayerWithoutTargetsLeavesNothingToPress)
{
    // The dialog stays open on layer 10 with both its buttons hidden. The page's buttons are still
    // visible beneath, yet they must get neither the focus nor a click.
    item("cancel")->setVisible(false);
    item("confirm")->setVisible(false);
    item("dialog")->setVisible(true);
    press(ControllerNavigation::select);
    scheduler->advance(0.05);
    press(ControllerNavigation::select);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(count("pressedOpen") + count("pressedBeneath"), 0);
}

TEST_F(ControllerNavigatorTest, BackHidesTheRingForgetsTheFocusAndSendsEscape)
{
    // The dialog is opened only as a witness: the scene closes it on Escape, so its hiding shows
    // that the key arrived.
    item("dialog")->setVisible(true);
    press(ControllerNavigation::up);
    scheduler->advance(0.05);
    ASSERT_TRUE(navigator->isActive());
    press(ControllerNavigation::back);
    EXPECT_FALSE(navigator->isActive());
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(DesktopControllerNavigatorInternals::ringFrame(*navigator).isEmpty());
    EXPECT_FALSE(item("dialog")->isVisible()) << "the window got Escape";
}

TEST_F(ControllerNavigatorTest, RestsAfterFourSecondsAndWakesOnTheSameControl)
{
    press(ControllerNavigation::left);
    scheduler->advance(0.05);
    press(ControllerNavigation::left);
    ASSERT_EQ(focused(), "open");
    // Counted from the last press: 3.9 s is still active, 4.1 s is past the limit of four.
    scheduler->advance(3.9);
    EXPECT_TRUE(navigator->isActive());
    scheduler->advance(0.2);
    EXPECT_FALSE(navigator->isActive());
    EXPECT_TRUE(DesktopControllerNavigatorInternals::ringFrame(*navigator).isEmpty());
    // A right that moved would end on "middle", so "open" shows that this press was used up by
    // waking.
    press(ControllerNavigation::right);
    EXPECT_TRUE(navigator->isActive());
    EXPECT_EQ(focused(), "open") << "waking does not move";
}

TEST_F(ControllerNavigatorTest, TheRidersMouseHidesTheRingAndForgetsTheFocus)
{
    press(ControllerNavigation::left);
    scheduler->advance(0.05);
    ASSERT_TRUE(navigator->isActive());
    // The point (20, 20) lies on no control, so the movement alone has to hide the ring.
    QTest::mouseMove(&window, QPoint(20, 20));
    EXPECT_FALSE(navigator->isActive());
    EXPECT_EQ(focused(), "");
}

TEST_F(ControllerNavigatorTest, DownAtTheBottomOfAScrolledListScrollsAPageThenMoves)
{
    press(ControllerNavigation::down);
    scheduler->advance(0.05);
    press(ControllerNavigation::down);
    ASSERT_EQ(focused(), "row0");
    press(ControllerNavigation::down);
    press(ControllerNavigation::down);
    // row3 is cut by the list's edge with its centre outside: not a target, so the page scrolls.
    ASSERT_EQ(focused(), "row2");
    // Focusing it scrolled it into view with 16 points to spare below.
    EXPECT_DOUBLE_EQ(item("list")->property("contentY").toDouble(), 6);
    // At contentY 146 row3 spans 64 to 114 in the view and has become a target. The focus follows
    // only after a delay, hence the advance before the check.
    press(ControllerNavigation::down);
    EXPECT_DOUBLE_EQ(item("list")->property("contentY").toDouble(), 6 + 140);
    scheduler->advance(0.15);
    EXPECT_EQ(focused(), "row3");
}

TEST_F(ControllerNavigatorTest, NoTargetsAtAllStillCarriesOutTheButtonAfterTheLastTry)
{
    // Every button loses its target flag, the dialog's included, so each retry comes back empty.
    for (const char* name : {"open", "middle", "last", "cancel", "confirm"})
        item(name)->setProperty("controllerTarget", false);
    item("list")->setVisible(false);
    for (int i = 0; i < 10; ++i)
        item(qPrintable(QString("row%1").arg(i)))->setProperty("controllerTarget", false);
    item("dialog")->setVisible(true);
    press(ControllerNavigation::back);
    // At 0.9 s the button is still held back; by 1.1 s the tries have run out and it is carried
    // out.
    scheduler->advance(0.9);
    EXPECT_TRUE(item("dialog")->isVisible());
    scheduler->advance(0.2);
    EXPECT_FALSE(item("dialog")->isVisible()) << "back sends Escape even without targets";
}

} // namespace
} // namespace tarvik
