// The library page without a mouse: every control it shows, its filter menus open or not, is in
// the Tab order and answers the assistive press; and a rider picks a workout through the filter
// menus by the keys alone or by assistive presses alone.

#include "LibraryPageViewFixture.h"

#include "Testing/PressReach.h"

#include <QQuickWindow>

namespace tarvik {
namespace {

using testing::PressReach;

// Adds ways to drive the page without a pointer. tabTo and downTo send one key at a time and read
// the window's focus item after each, while press finds an item by name and hands it to
// PressReach, so the tests below need no coordinates.
class LibraryReachViewTest : public LibraryPageViewTest {
protected:
    QQuickItem* focused() const { return view->window()->activeFocusItem(); }
    // Tab until the item named `name` has the keyboard; false when the chain comes round first.
    bool tabTo(const char* name)
    {
        // The focus is read before the key is sent, so an item that already has the keyboard costs
        // no Tab. The bound makes a wrong name end in false instead of going round the chain
        // forever; an item up to 79 Tabs away is found.
        for (int i = 0; i < 80; ++i) {
            if (focused() && focused()->objectName() == QString::fromUtf8(name))
                return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    // Down through an open menu until the row named `name` has the keyboard.
    bool downTo(const char* name)
    {
        // As in tabTo, the row already focused counts first, so a row up to 11 presses down is
        // found.
        for (int i = 0; i < 12; ++i) {
            if (focused() && focused()->objectName() == QString::fromUtf8(name))
                return true;
            key(Qt::Key_Down);
        }
        return false;
    }
    // The shown item of that name, menus' rows included (names with any letter).
    QQuickItem* named(const QString& name) const
    {
        QQuickItem* found = nullptr;
        // A std::function, because the lambda has to call itself. It visits a parent before its
        // children, and the check on found keeps the first match when several items share the
        // name.
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            if (!found && at->isVisible() && at->objectName() == name)
                found = at;
            for (QQuickItem* child : at->childItems())
                look(child);
        };
        look(view->window()->contentItem());
        return found;
    }
    void press(const char* name)
    {
        QQuickItem* item = named(QString::fromUtf8(name));
        ASSERT_TRUE(item) << name;
        // A failed ASSERT returns from press alone, not from the calling test, so callers check
        // the menu or the preview afterwards.
        ASSERT_TRUE(PressReach::press(item)) << name;
        view->settle();
    }
};

TEST_F(LibraryReachViewTest, EveryControlOfThePageAndItsMenusIsReachedAndPressed)
{
    struct State {
        const char* name;
        // Brings the page into the named state; run after open, on the page already showing.
        std::function<void(DeskLibraryPageModel&)> make;
    };
    const std::vector<State> states {
        {"browsing", [](DeskLibraryPageModel&) {}},
        {"length menu", [](DeskLibraryPageModel& p) { p.setMenu(QStringLiteral("length")); }},
        {"effort menu", [](DeskLibraryPageModel& p) { p.setMenu(QStringLiteral("effort")); }},
        {"sort menu", [](DeskLibraryPageModel& p) { p.setMenu(QStringLiteral("sort")); }},
        {"filtered", [](DeskLibraryPageModel& p) {
             p.setLength(30, 60);
             p.toggleEffort(QStringLiteral("hard"));
             p.toggleSavedOnly();
         }},
    };
    for (const bool dark : {false, true}) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(state.name) + (dark ? " dark" : " light"));
            // A menu state leaves its menu open, so it is shut before the next round opens the
            // page.
            page->setMenu(QString());
            open(dark);
            state.make(*page);
            view->settle();
            // One string for each control that falls short; an empty list passes, otherwise they
            // are printed one to a line.
            const QStringList found = PressReach::shortfalls(view->window(), view->window()->contentItem());
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        }
    }
}

TEST_F(LibraryReachViewTest, ARiderPicksAWorkoutThroughTheFilterMenus)
{
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "assistive");
        page->setMenu(QString());
        // Both passes use the same page. Without this reset the length and effort picked by the
        // keys would still be set, and the closing checks could pass though the assistive presses
        // did nothing.
        page->setLength(0, 180);
        page->clearEfforts();
        open(false);
        if (keys) {
            ASSERT_TRUE(tabTo("lengthPill"));
            key(Qt::Key_Space);
            ASSERT_EQ(page->menu(), QStringLiteral("length"));
            ASSERT_TRUE(downTo("lengthRow.30\u201345 min")) << testing::PressReach::describe(focused()).toStdString();
            // The row the keys stand on wears the ring.
            const QList<QQuickItem*> ring = testing::KitView::items(focused(), "focusRing");
            EXPECT_TRUE(!ring.isEmpty() && ring.front()->isVisible());
            keep(QStringLiteral("library-length-menu-keyed-light"));
            key(Qt::Key_Return);
            EXPECT_EQ(page->menu(), QString());
            // The keyboard is back on the pill, so the next tabTo carries on from there.
            EXPECT_EQ(focused()->objectName(), QStringLiteral("lengthPill"));

            ASSERT_TRUE(tabTo("effortPill"));
            key(Qt::Key_Return);
            ASSERT_EQ(page->menu(), QStringLiteral("effort"));
            ASSERT_TRUE(downTo("effortRow.hard"));
            key(Qt::Key_Space);
            key(Qt::Key_Escape);
            EXPECT_EQ(page->menu(), QString());
        } else {
            press("lengthPill");
            ASSERT_EQ(page->menu(), QStringLiteral("length"));
            press("lengthRow.30\u201345 min");
            EXPECT_EQ(page->menu(), QString());
            press("effortPill");
            ASSERT_EQ(page->menu(), QStringLiteral("effort"));
            press("effortRow.hard");
            // This pass sends no keys, so the model shuts the menu where the other pass used
            // Escape.
            page->setMenu(QString());
            view->settle();
        }
        EXPECT_EQ(page->lengthValue(), QStringLiteral("30\u201345 min"));
        EXPECT_TRUE(page->effortSet());

        // The first card the filters leave.
        ASSERT_FALSE(page->matches().empty());
        // Holds its own copy of the name, which keeps constData valid for the calls below.
        QByteArray card;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            if (card.isEmpty() && at->isVisible() && at->objectName().startsWith(u"workoutCard."))
                card = at->objectName().toUtf8();
            for (QQuickItem* child : at->childItems())
                look(child);
        };
        look(view->window()->contentItem());
        ASSERT_FALSE(card.isEmpty());
        // "workoutCard." has 12 characters, so "workoutCard.remote:ss" leaves "remote:ss".
        const QString id = QString::fromUtf8(card).mid(12);
        if (keys) {
            ASSERT_TRUE(tabTo(card.constData()));
            key(Qt::Key_Return);
        } else {
            press(card.constData());
        }
        EXPECT_TRUE(page->previewOpen());
        EXPECT_EQ(page->preview().id, id);
        page->closePreview();
        view->settle();
    }
}

} // namespace
} // namespace tarvik
