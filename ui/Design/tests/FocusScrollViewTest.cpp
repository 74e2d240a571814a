// Tab in a scroll view: the control the focus moves to is brought into view with the least
// travel, gliding with the kit's step or at once under reduce motion.

#include "KitFixture.h"
#include "ManualAnimationClock.h"

#include <QQuickItem>

namespace tarvik::testing {
namespace {

// The item of that name anywhere under the view's root, rows of a Repeater too.
QQuickItem* shown(KitView& view, const std::string& name)
{
    return KitView::items(view.item("rows") ? view.item("rows")->parentItem() : nullptr, name.c_str()).value(0);
}

// A field above a 200-point scroll view of eight 60-point rows, each a pressable, and a
// pressable after it; the scroll view's content is 8 × 60 + 7 × 10 = 550 high.
const char* const scrollingRows = R"(Item {
    width: 300; height: 300
    DeskFocusScroll {}
    TextInput { objectName: "above"; width: 100; height: 20; activeFocusOnTab: true; focus: true }
    Flickable {
        objectName: "rows"
        y: 40; width: 300; height: 200
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 10
            Repeater {
                model: 8
                DeskPressable { required property int index; objectName: "row" + index; width: 300; height: 60; text: "Row " + index }
            }
        }
    }
    DeskPressable { objectName: "below"; y: 260; width: 100; height: 30; text: "After" }
})";

// Where each row's glide ends: the least travel that shows it wholly, never past the content.
struct Tab {
    const char* focused;
    double contentY;
};

const std::vector<Tab> forward {
    {"row0", 0},
    {"row1", 0},
    {"row2", 0},
    {"row3", 4 * 60 + 3 * 10 - 200},
    {"row4", 5 * 60 + 4 * 10 - 200},
    {"row5", 6 * 60 + 5 * 10 - 200},
    {"row6", 7 * 60 + 6 * 10 - 200},
    {"row7", 550 - 200},
    {"below", 550 - 200},
};

TEST(DeskFocusScrollView, TabAndShiftTabBringEachRowIntoViewAtOnceUnderReduceMotion)
{
    KitView view;
    view.appearance().setReduceMotion(true);
    QQuickItem* root = view.load(QString::fromLatin1(scrollingRows), {300, 300});
    ASSERT_TRUE(root);
    QQuickItem* rows = view.item("rows");
    for (const Tab& tab : forward) {
        SCOPED_TRACE(tab.focused);
        view.key(Qt::Key_Tab);
        ASSERT_TRUE(shown(view, tab.focused) && shown(view, tab.focused)->hasActiveFocus());
        EXPECT_DOUBLE_EQ(rows->property("contentY").toDouble(), tab.contentY);
    }
    // Back up with Shift+Tab: each row's top comes to the view's top as it is reached.
    for (int index = 7; index >= 0; --index) {
        SCOPED_TRACE(index);
        view.key(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(shown(view, "row" + std::to_string(index)) && shown(view, "row" + std::to_string(index))->hasActiveFocus());
        EXPECT_DOUBLE_EQ(rows->property("contentY").toDouble(), std::min(index * 70.0, 350.0));
    }
}

TEST(DeskFocusScrollView, TheScrollGlidesWithTheKitsStep)
{
    ManualAnimationClock animations;
    KitView view;
    view.appearance().setReduceMotion(false);
    QQuickItem* root = view.load(QString::fromLatin1(scrollingRows), {300, 300});
    ASSERT_TRUE(root);
    QQuickItem* rows = view.item("rows");
    for (int tabs = 0; tabs < 4; ++tabs)
        view.key(Qt::Key_Tab);
    ASSERT_TRUE(shown(view, "row3") && shown(view, "row3")->hasActiveFocus());
    EXPECT_DOUBLE_EQ(rows->property("contentY").toDouble(), 0) << "the glide starts where the view was";
    animations.step(75);
    const double midway = rows->property("contentY").toDouble();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 70);
    animations.step(100);
    EXPECT_DOUBLE_EQ(rows->property("contentY").toDouble(), 70) << "ended after the kit's 0.15 s step";
}

} // namespace
} // namespace tarvik::testing
