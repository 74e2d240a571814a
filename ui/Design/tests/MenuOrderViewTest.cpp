/*
 * Checks that the arrow keys walk a menu's rows in the order they are shown, not the order they
 * were made. The fixture loads a popup whose content and rows pass Up and Down to
 * KitMenuOrder.step, and its tests press keys and note which row has the focus after each one. A
 * separate test does the same with a Menu of kit items, which handles the keys without calls to
 * step in the QML here.
 */
#include "KitFixture.h"

namespace tarvik::testing {
namespace {

// A menu in a popup whose rows step with Up and Down: three from a list model in a column and,
// beside the column, one made after them that is shown above them all.
const char* const menuView = R"(import QtQuick.Controls
Item {
    width: 300; height: 300
    property alias popup: popup
    property alias rows: rows
    Popup {
        id: popup
        objectName: "menu"
        focus: true
        width: 200; height: 220
        padding: 0
        contentItem: Item {
            objectName: "menuContent"
            focus: true
            Keys.onDownPressed: KitMenuOrder.step(this, true)
            Keys.onUpPressed: KitMenuOrder.step(this, false)
            Column {
                y: 40
                width: parent.width
                Repeater {
                    model: ListModel {
                        id: rows
                        ListElement { title: "A" }
                        ListElement { title: "B" }
                        ListElement { title: "C" }
                    }
                    DeskPressable {
                        id: row
                        required property string title
                        objectName: "row." + title
                        width: 200; height: 30
                        text: title
                        Keys.onDownPressed: KitMenuOrder.step(row, true)
                        Keys.onUpPressed: KitMenuOrder.step(row, false)
                    }
                }
            }
            DeskPressable {
                id: top
                objectName: "row.Top"
                y: 0
                width: 200; height: 30
                text: "Top"
                Keys.onDownPressed: KitMenuOrder.step(top, true)
                Keys.onUpPressed: KitMenuOrder.step(top, false)
            }
        }
    }
})";

// Opens the popup afresh for each test, so every walk begins with the focus on the menu's content
// and on no row yet. The tests name rows by title, which works because each objectName is "row."
// and the title.
class MenuOrderViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = view.load(QString::fromLatin1(menuView), {300, 300});
        ASSERT_TRUE(root);
        QObject* popup = root->property("popup").value<QObject*>();
        // Opening comes before settling: the content can take the keyboard focus only once the
        // popup is open.
        QMetaObject::invokeMethod(popup, "open");
        view.settle();
    }
    // The row the keyboard is on, by its title ("" for none).
    QString focused() const
    {
        QQuickItem* at = view.window()->activeFocusItem();
        const QString name = at ? at->objectName() : QString();
        // Four characters is the length of "row.", so "row.Top" gives "Top"; the content's own
        // name, "menuContent", lacks the prefix and gives an empty string.
        return name.startsWith(QStringLiteral("row.")) ? name.mid(4) : QString();
    }
    // The rows Down (or Up) visits, from the menu's content as it opens.
    QStringList walk(int key, int steps)
    {
        QStringList seen;
        for (int i = 0; i < steps; ++i) {
            // Each name is read right after its key, so a key that moves nothing shows up as a
            // repeated title.
            view.key(key);
            seen << focused();
        }
        return seen;
    }

    KitView view;
    QQuickItem* root = nullptr;
};

TEST_F(MenuOrderViewTest, DownStepsTopToBottomThoughTheTopRowWasMadeLast)
{
    // Top lies at y = 0 and A, B and C at 40, 70 and 100. Going by creation order, the walk would
    // begin with A.
    EXPECT_EQ(walk(Qt::Key_Down, 5), (QStringList {"Top", "A", "B", "C", "Top"})) << "past the last row, Down comes round";
    // Goes on from Top, where the first walk ended, so this also covers wrapping upward from the
    // first row to the last.
    EXPECT_EQ(walk(Qt::Key_Up, 2), (QStringList {"C", "B"}));
}

TEST_F(MenuOrderViewTest, UpFromTheMenuTakesTheBottomRow)
{
    EXPECT_EQ(walk(Qt::Key_Up, 2), (QStringList {"C", "B"}));
}

TEST_F(MenuOrderViewTest, ARowsMovedInTheModelStepWhereTheyNowShow)
{
    QObject* rows = root->property("rows").value<QObject*>();
    // Moves one entry from index 2 to index 0, turning A, B, C into C, A, B. The delegates are
    // kept and only change places.
    QMetaObject::invokeMethod(rows, "move", Q_ARG(int, 2), Q_ARG(int, 0), Q_ARG(int, 1));
    // The column places its rows again only after the move, so the walk must wait for the new
    // positions.
    view.settle();
    EXPECT_EQ(walk(Qt::Key_Down, 4), (QStringList {"Top", "C", "A", "B"}));
}

TEST_F(MenuOrderViewTest, AHiddenOrDisabledRowIsSteppedOver)
{
    // A popup's content hangs in the window's overlay, not under the loaded root, so the search
    // starts from the window's content item.
    QQuickItem* a = KitView::items(view.window()->contentItem(), "row.A").value(0);
    QQuickItem* b = KitView::items(view.window()->contentItem(), "row.B").value(0);
    ASSERT_TRUE(a && b);
    // The two rows are ruled out in different ways, one by visibility and one by being disabled,
    // which leaves Top and C to alternate.
    a->setVisible(false);
    b->setEnabled(false);
    view.settle();
    EXPECT_EQ(walk(Qt::Key_Down, 3), (QStringList {"Top", "C", "Top"}));
}

// A kit menu whose first row is hidden, as a row that has nothing to offer then is.
const char* const kitMenuView = R"(import QtQuick.Controls
Item {
    width: 300; height: 300
    property alias menu: menu
    Menu {
        id: menu
        DeskMenuItem { objectName: "hidden"; text: "Save here"; visible: false; height: visible ? implicitHeight : 0 }
        DeskMenuItem { objectName: "first"; text: "Reset" }
        DeskMenuItem { objectName: "second"; text: "Remove" }
    }
})";

TEST(KitMenuOrder, DownInAKitMenuPassesOverAHiddenRow)
{
    KitView view;
    QQuickItem* root = view.load(QString::fromLatin1(kitMenuView), {300, 300});
    ASSERT_TRUE(root);
    QObject* menu = root->property("menu").value<QObject*>();
    QMetaObject::invokeMethod(menu, "open");
    view.settle();
    const auto current = [&] {
        QQuickItem* at = view.window()->activeFocusItem();
        return at ? at->objectName().toStdString() : std::string("<none>");
    };
    view.key(Qt::Key_Down);
    EXPECT_EQ(current(), "first");
    view.key(Qt::Key_Down);
    EXPECT_EQ(current(), "second");
    view.key(Qt::Key_Up);
    // The first Up goes from second to first and the other one has nowhere to go: this menu does
    // not wrap, unlike the popup above.
    view.key(Qt::Key_Up);
    EXPECT_EQ(current(), "first") << "Up stops at the top row shown";
}

} // namespace
} // namespace tarvik::testing
