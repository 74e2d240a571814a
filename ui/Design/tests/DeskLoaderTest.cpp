/*
 * Exercises DeskLoader, which makes an item from a component or a file and offers it as its
 * `item`, inside small QML views. The tests load a view, change properties of its root that the
 * loader's bindings read, and look at the loader's item, size or focus. Where settle() comes
 * first, the check allows for work that is put off, such as deleting an old item; where it does
 * not, the result must be there at once. Several tests share boundView, which has one loader with
 * a set size and one without.
 */
#include "KitFixture.h"

#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace tarvik::testing {
namespace {

// A view under `pragma ComponentBehavior: Bound` whose components read the view by its id.
const char* boundView = "Item {\n"
                        "  id: view; width: 200; height: 100\n"
                        "  property bool shown: true\n"
                        "  property bool wide: false\n"
                        "  property string word: 'first'\n"
                        "  Component { id: first; Text { objectName: 'first'; text: view.word; width: 30; height: 10 } }\n"
                        "  Component { id: second; Item { objectName: 'second'; implicitWidth: 70; implicitHeight: 20 } }\n"
                        "  DeskLoader { objectName: 'sized'; width: 120; height: 40; active: view.shown; sourceComponent: view.wide ? second : first }\n"
                        "  DeskLoader { objectName: 'free'; y: 50; sourceComponent: view.wide ? second : first }\n"
                        "}";

QString bound(const char* body)
{
    // The kit's fixture puts its imports first; the pragma may follow them.
    return QStringLiteral("pragma ComponentBehavior: Bound\n") + QString::fromUtf8(body);
}

TEST(DeskLoader, MakesABoundComponentThatReadsItsViewByItsId)
{
    KitView view;
    QQuickItem* root = view.load(bound(boundView), {200, 100});
    ASSERT_TRUE(root);
    auto* sized = view.item("sized");
    ASSERT_TRUE(sized);
    auto* item = sized->property("item").value<QQuickItem*>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->objectName(), "first");
    EXPECT_EQ(item->property("text").toString(), "first");
    EXPECT_EQ(item->parentItem(), sized);
    // The text has to follow the view after loading, so the binding must still be live and not
    // just right once.
    root->setProperty("word", "changed");
    EXPECT_EQ(item->property("text").toString(), "changed");
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(DeskLoader, SizesItsItemAsALoaderDoes)
{
    KitView view;
    QQuickItem* root = view.load(bound(boundView), {200, 100});
    ASSERT_TRUE(root);
    // A loader with a size gives it to the item and reports the item's implicit size.
    auto* sized = view.item("sized");
    auto* item = sized->property("item").value<QQuickItem*>();
    ASSERT_TRUE(item);
    // The text asks for 30 by 10, but the loader's own 120 by 40 wins.
    EXPECT_EQ(item->size(), QSizeF(120, 40));
    // One without takes the item's own size.
    auto* free = view.item("free");
    auto* own = free->property("item").value<QQuickItem*>();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->size(), QSizeF(30, 10));
    EXPECT_EQ(free->size(), QSizeF(30, 10));
    // The size is followed, not read once: a later change to the item's width reaches the loader
    // that has none of its own.
    own->setWidth(44);
    EXPECT_EQ(free->width(), 44);
    // An item sized only by its implicit size gives that to the loader.
    root->setProperty("wide", true);
    // The switch replaces the items of both loaders, so `item` and `own` must not be used from
    // here on; the new items are read afresh.
    view.settle();
    auto* wide = free->property("item").value<QQuickItem*>();
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->objectName(), "second");
    EXPECT_EQ(free->size(), QSizeF(70, 20));
    auto* sizedWide = sized->property("item").value<QQuickItem*>();
    EXPECT_EQ(sizedWide->size(), QSizeF(120, 40));
    // The loader stays 120 wide and still reports the 70 its item would like, so a layout can ask
    // for it.
    EXPECT_EQ(sized->implicitWidth(), 70);
    sized->setWidth(150);
    EXPECT_EQ(sizedWide->width(), 150);
}

TEST(DeskLoader, AColumnInTheItemItSizesIsLaidOutAsSoonAsItLoads)
{
    // The view starts with the empty component, so the rows are made by a later switch and not as
    // part of loading the view.
    KitView view;
    QQuickItem* root = view.load(bound("Item {\n"
                                       "  id: view; width: 200; height: 100\n"
                                       "  property bool rows: false\n"
                                       "  Component { id: none; Item {} }\n"
                                       "  Component { id: list; Item { Column { width: parent.width\n"
                                       "    Rectangle { objectName: 'row1'; width: parent.width; height: 10 }\n"
                                       "    Rectangle { objectName: 'row2'; width: parent.width; height: 10 } } } }\n"
                                       "  DeskLoader { objectName: 'loader'; anchors.fill: parent; sourceComponent: view.rows ? list : none }\n"
                                       "}"),
                                 {200, 100});
    ASSERT_TRUE(root);
    // Loaded between frames: the rows stand where they belong before anything is drawn again.
    root->setProperty("rows", true);
    // No settle() before this. A Column normally places its children just before a frame is drawn;
    // until then row2 would still be at 0 instead of 10, below the first row's height.
    auto* row2 = view.item("row2");
    ASSERT_TRUE(row2);
    EXPECT_EQ(row2->width(), 200);
    EXPECT_EQ(row2->y(), 10);
}

TEST(DeskLoader, ShowsNothingWhileInactiveAndAFreshItemWhenActiveAgain)
{
    KitView view;
    QQuickItem* root = view.load(bound(boundView), {200, 100});
    ASSERT_TRUE(root);
    auto* sized = view.item("sized");
    // Guarded, because the item is deleted during the test and the pointer must then read as null.
    QPointer<QQuickItem> first = sized->property("item").value<QQuickItem*>();
    ASSERT_TRUE(first);
    // Made after the first load, so it counts only the load that follows reactivation.
    QSignalSpy loads(sized, SIGNAL(loaded()));
    root->setProperty("shown", false);
    // The loader lets go of its item at once, while the item itself lives on, hidden, until events
    // are processed. Deleting it on the spot would break code of the item that is still running.
    EXPECT_EQ(sized->property("item").value<QQuickItem*>(), nullptr);
    EXPECT_FALSE(first->isVisible());
    view.settle();
    EXPECT_TRUE(first.isNull()) << "the old item is deleted";
    root->setProperty("shown", true);
    // Read without settle(): activating makes the item before setProperty returns.
    auto* again = sized->property("item").value<QQuickItem*>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->objectName(), "first");
    EXPECT_EQ(loads.count(), 1);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(DeskLoader, KeepsNothingOfThePageItMadeOnceThePageIsGone)
{
    KitView view;
    QQuickItem* root = view.load(bound(boundView), {200, 100});
    ASSERT_TRUE(root);
    auto* sized = view.item("sized");
    // The second round checks a page made by reactivation, which could be held in a way the first
    // one was not.
    for (int round = 0; round < 2; ++round) {
        auto* page = sized->property("item").value<QQuickItem*>();
        ASSERT_TRUE(page);
        // The page's own context: what a creation left on its component would keep alive.
        QPointer<QQmlContext> pageContext = qmlContext(page);
        ASSERT_TRUE(pageContext);
        // The page needs a context of its own: if it shared the root's, that would live as long as
        // the view and the check below could never pass.
        ASSERT_NE(pageContext.data(), qmlContext(root));
        root->setProperty("shown", false);
        view.settle();
        // What script still reaches goes with the engine's next collection.
        qmlEngine(root)->collectGarbage();
        // Needed again after the collection, which may leave objects that are deleted only when
        // events are processed.
        view.settle();
        EXPECT_TRUE(pageContext.isNull()) << "round " << round << ": the page's context outlives it";
        root->setProperty("shown", true);
    }
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(DeskLoader, ItsFocusReachesTheItemThatAsksForIt)
{
    KitView view;
    QQuickItem* root = view.load(bound("FocusScope {\n"
                                       "  id: view; width: 100; height: 40\n"
                                       "  Component { id: field; TextInput { objectName: 'field'; focus: true; width: 80; height: 20 } }\n"
                                       "  DeskLoader { objectName: 'loader'; focus: true; sourceComponent: field }\n"
                                       "}"),
                                 {100, 40});
    ASSERT_TRUE(root);
    // Focus is asked of the root alone. It has to go down through the loader, which has focus in
    // the root's scope, to the field, which has focus inside the loader.
    root->forceActiveFocus();
    auto* field = view.item("loader")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasActiveFocus());
}

// A file named by `source` shows as a sourceComponent would, sized the same way, and a new name
// replaces it; clearing the name leaves the component to show.
TEST(DeskLoader, ShowsTheFileItsSourceNamesBeforeItsComponent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file closes when each call ends, so its text is on disk before the view loads it.
    const auto write = [&folder](const char* name, const char* qml) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qml);
    };
    write("One.qml", "import QtQuick\nItem { objectName: 'one'; implicitWidth: 40; implicitHeight: 12 }\n");
    write("Two.qml", "import QtQuick\nItem { objectName: 'two'; implicitWidth: 50; implicitHeight: 14 }\n");
    const QString qml = QStringLiteral("Item {\n"
                                       "  width: 200; height: 100\n"
                                       "  property url shown: '%1'\n"
                                       "  Component { id: own; Item { objectName: 'own' } }\n"
                                       "  DeskLoader { objectName: 'loader'; source: parent.shown; sourceComponent: own }\n"
                                       "}")
                            .arg(QUrl::fromLocalFile(folder.filePath("One.qml")).toString());
    KitView view;
    QQuickItem* root = view.load(qml, {200, 100});
    ASSERT_TRUE(root);
    auto* loader = view.item("loader");
    ASSERT_TRUE(loader);
    // Asks the loader for its item on every call, since a change of source replaces it.
    const auto shown = [loader] {
        auto* item = loader->property("item").value<QQuickItem*>();
        return item ? item->objectName() : QStringLiteral("(none)");
    };
    // Both source and sourceComponent are set here, and the file wins.
    EXPECT_EQ(shown(), "one");
    EXPECT_EQ(loader->size(), QSizeF(40, 12));
    root->setProperty("shown", QUrl::fromLocalFile(folder.filePath("Two.qml")));
    // A local file is loaded within setProperty, so the new item and its size are checked without
    // settle().
    EXPECT_EQ(shown(), "two");
    EXPECT_EQ(loader->size(), QSizeF(50, 14));
    // An empty address counts as no source, so the loader falls back to `own` and does not end up
    // with nothing.
    root->setProperty("shown", QUrl());
    EXPECT_EQ(shown(), "own");
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
