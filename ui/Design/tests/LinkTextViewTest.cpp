#include "KitFixture.h"

#include "Testing/PressReach.h"

#include <QAccessible>
#include <QTest>

namespace tarvik::testing {
namespace {

// A button, a text with two links (one with a bold word inside it), a text without any, and a
// button after, with every link the texts open.
const char* const linkTexts = R"(Item {
    width: 400; height: 200
    property var opened: []
    DeskButton { objectName: "before"; x: 10; y: 10; title: "Before" }
    DeskLinkText {
        objectName: "about"; x: 10; y: 50; width: 380
        selectByMouse: true
        rich: 'Ride with <a href="https://example.com/map">the <b>map</b></a> and <a href="mailto:host@example.com">the host</a> today.'
        onLinkActivated: (link) => parent.opened = parent.opened.concat([link])
    }
    DeskLinkText {
        objectName: "plain"; x: 10; y: 100; width: 380
        rich: "No links at all, <b>only</b> words."
        onLinkActivated: (link) => parent.opened = parent.opened.concat([link])
    }
    DeskButton { objectName: "after"; x: 10; y: 150; title: "After" }
})";

QStringList opened(QQuickItem* root)
{
    return root->property("opened").toStringList();
}

QQuickItem* control(KitView& view, const char* name)
{
    return KitView::items(view.item(name), "deskButtonControl").value(0);
}

QQuickItem* stopOf(KitView& view, const char* name)
{
    return view.item(name)->property("linkFocus").value<QQuickItem*>();
}

QString marked(KitView& view)
{
    return view.item("about")->property("links").value<QObject*>()->property("markedHref").toString();
}

TEST(DeskLinkTextView, TabStepsThroughTheLinksAndLeavesForTheNextControlBothWays)
{
    KitView view;
    QQuickItem* root = view.load(QString::fromLatin1(linkTexts), {400, 200});
    ASSERT_TRUE(root);
    QQuickItem* before = control(view, "before");
    QQuickItem* after = control(view, "after");
    QQuickItem* stop = stopOf(view, "about");
    ASSERT_TRUE(before && after && stop);

    before->forceActiveFocus(Qt::TabFocusReason);
    view.key(Qt::Key_Tab);
    EXPECT_EQ(view.window()->activeFocusItem(), stop);
    EXPECT_EQ(marked(view), "https://example.com/map");
    // The ring sits on the link's words, not on the whole text.
    QQuickItem* ring = KitView::items(stop, "focusRing").value(0);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_LT(stop->width(), view.item("about")->width() / 2);
    EXPECT_GT(stop->width(), 10);

    view.key(Qt::Key_Tab);
    EXPECT_EQ(view.window()->activeFocusItem(), stop);
    EXPECT_EQ(marked(view), "mailto:host@example.com");
    // Past the last link, over the text without links, to the next control.
    view.key(Qt::Key_Tab);
    EXPECT_EQ(view.window()->activeFocusItem(), after);
    EXPECT_FALSE(ring->isVisible());

    // Back in from after: the last link first, then the first, then out to the control before.
    view.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view.window()->activeFocusItem(), stop);
    EXPECT_EQ(marked(view), "mailto:host@example.com");
    view.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(marked(view), "https://example.com/map");
    view.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view.window()->activeFocusItem(), before);
    EXPECT_TRUE(opened(root).isEmpty());

    // A text without links is no stop at all.
    const QList<QQuickItem*> chain = PressReach::tabChain(view.window());
    for (QQuickItem* item : chain)
        EXPECT_FALSE(item == view.item("plain") || view.item("plain")->isAncestorOf(item)) << PressReach::describe(item).toStdString();
}

TEST(DeskLinkTextView, ReturnEnterSpaceAndTheAssistivePressOpenTheMarkedLink)
{
    KitView view;
    QQuickItem* root = view.load(QString::fromLatin1(linkTexts), {400, 200});
    ASSERT_TRUE(root);
    control(view, "before")->forceActiveFocus(Qt::TabFocusReason);
    view.key(Qt::Key_Tab);
    view.key(Qt::Key_Return);
    EXPECT_EQ(opened(root), (QStringList {"https://example.com/map"}));
    view.key(Qt::Key_Tab);
    view.key(Qt::Key_Enter);
    view.key(Qt::Key_Space);
    EXPECT_EQ(opened(root), (QStringList {"https://example.com/map", "mailto:host@example.com", "mailto:host@example.com"}));

    // To a screen reader: the plain words as a static text, and the marked link as a link it
    // presses, named by its words.
    QAccessible::setActive(true);
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(view.item("about"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->role(), QAccessible::StaticText);
    EXPECT_EQ(about->text(QAccessible::Name), "Ride with the map and the host today.");
    QQuickItem* stop = stopOf(view, "about");
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(stop);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "the host");
    EXPECT_EQ(link->text(QAccessible::Description), "Link: the host");
    EXPECT_TRUE(PressReach::press(stop));
    view.settle();
    EXPECT_EQ(opened(root).size(), 4);
    EXPECT_EQ(opened(root).back(), "mailto:host@example.com");
    EXPECT_TRUE(PressReach::shortfalls(view.window(), root).isEmpty()) << PressReach::shortfalls(view.window(), root).join('\n').toStdString();
}

TEST(DeskLinkTextView, TheMouseStillSelectsAndAClickOnALinkOpensIt)
{
    KitView view;
    QQuickItem* root = view.load(QString::fromLatin1(linkTexts), {400, 200});
    ASSERT_TRUE(root);
    QQuickItem* about = view.item("about");
    const QRectF start = about->property("markedFrom").toRectF();
    const QRectF end = about->property("markedTo").toRectF();
    view.click(about, {(start.x() + end.x()) / 2, start.center().y()});
    EXPECT_EQ(opened(root), (QStringList {"https://example.com/map"}));
    QTest::mouseDClick(view.window(), Qt::LeftButton, Qt::NoModifier, about->mapToScene(QPointF(8, start.center().y())).toPoint());
    view.settle();
    EXPECT_EQ(about->property("selectedText").toString(), "Ride");
    // A click in the words does not light the link's ring.
    EXPECT_FALSE(KitView::items(stopOf(view, "about"), "focusRing").value(0)->isVisible());
}

// Words taller than their scroll view: stepping to a link below the fold brings it into view.
TEST(DeskLinkTextView, SteppingToALinkOutOfSightScrollsItIntoView)
{
    KitView view;
    QQuickItem* root = view.load(QStringLiteral(R"(Flickable {
        objectName: "scroll"; width: 300; height: 100
        contentHeight: words.height
        clip: true
        DeskLinkText {
            id: words
            objectName: "about"; width: 300
            rich: '<a href="https://example.com/top">top</a>' + "<br>".repeat(30) + '<a href="https://example.com/bottom">bottom</a>'
        }
    })"),
                                 {300, 100});
    ASSERT_TRUE(root);
    QQuickItem* stop = stopOf(view, "about");
    stop->forceActiveFocus(Qt::TabFocusReason);
    view.settle();
    EXPECT_EQ(root->property("contentY").toReal(), 0);
    view.key(Qt::Key_Tab);
    EXPECT_EQ(marked(view), "https://example.com/bottom");
    const qreal contentY = root->property("contentY").toReal();
    EXPECT_GT(contentY, 0);
    EXPECT_GE(stop->y(), contentY);
    EXPECT_LE(stop->y() + stop->height(), contentY + 100);
}

} // namespace
} // namespace tarvik::testing
