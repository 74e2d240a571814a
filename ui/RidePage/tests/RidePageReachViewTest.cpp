#include "RidePageViewFixture.h"

// The ride page without a mouse: in view and in edit mode, with the gallery, a widget's settings,
// the field picker and the menus open, every control is in the Tab order and answers the
// assistive press; the menus answer the arrows, Return and Escape.

#include "Testing/PressReach.h"
#include "Testing/ReachState.h"

#include <functional>

namespace tarvik::testing {
namespace {

class RidePageReachViewTest : public RidePageViewFixture {
protected:
    void SetUp() override
    {
        RidePageViewFixture::SetUp();
        ASSERT_TRUE(load());
    }
    void TearDown() override { EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString(); }
    QQuickItem* focused() const { return view.window()->activeFocusItem(); }
    // The first control inside the named item (or the item itself).
    QQuickItem* control(const char* name) const
    {
        QQuickItem* item = findShown(name);
        if (!item)
            item = inWindow(QString::fromUtf8(name));
        if (!item || item->inherits("QQuickAbstractButton"))
            return item;
        const std::function<QQuickItem*(QQuickItem*)> first = [&](QQuickItem* at) -> QQuickItem* {
            for (QQuickItem* child : at->childItems()) {
                if (child->isVisible() && child->inherits("QQuickAbstractButton"))
                    return child;
                if (QQuickItem* inner = first(child))
                    return inner;
            }
            return nullptr;
        };
        return first(item);
    }
    void press(const char* name)
    {
        QQuickItem* item = control(name);
        ASSERT_TRUE(item) << name;
        ASSERT_TRUE(PressReach::press(item)) << name;
        view.settle();
    }
    // Closes an open menu with Escape.
    void escape()
    {
        view.key(Qt::Key_Escape);
        view.settle();
    }
};

TEST_F(RidePageReachViewTest, EveryControlInViewAndEditModeIsReachedAndPressed)
{
    const std::vector<ReachState> states {
        {"summary", [&] { host->select("summary"); }},
        {"analysis", [&] { host->select("analysis"); }},
        {"the smoothing menu", [&] { press("ride.smoothing"); }},
        {"the more menu", [&] { escape(); press("ride.moreButton"); }},
        {"a tab's menu, from the menu key", [&] {
             escape();
             QQuickItem* tab = control("ride.presetTab.summary");
             ASSERT_TRUE(tab);
             tab->forceActiveFocus(Qt::TabFocusReason);
             view.key(Qt::Key_Menu);
             ASSERT_TRUE(inWindow(QStringLiteral("ride.menuItem.Remove tab")));
         }},
        {"editing with the gallery", [&] {
             escape();
             press("ride.customize");
             ASSERT_TRUE(host->editing());
         }},
        {"the hero's settings", [&] { host->inspect("hero"); }},
        {"the details' field picker", [&] { host->inspect("details"); }},
    };
    ReachState::expectEachReached(view.window(), states, [&] { view.settle(); });
}

TEST_F(RidePageReachViewTest, AMenuTakesTheArrowsReturnAndEscape)
{
    host->select("summary");
    view.settle();
    QQuickItem* tab = control("ride.presetTab.summary");
    ASSERT_TRUE(tab);
    tab->forceActiveFocus(Qt::TabFocusReason);
    view.key(Qt::Key_F10, Qt::ShiftModifier);
    view.settle();
    ASSERT_TRUE(inWindow(QStringLiteral("ride.menuItem.Remove tab")));
    // Escape closes it and nothing is removed.
    escape();
    EXPECT_FALSE(inWindow(QStringLiteral("ride.menuItem.Remove tab")) && inWindow(QStringLiteral("ride.menuItem.Remove tab"))->isVisible());
    EXPECT_TRUE(find("ride.presetTab.summary"));

    // Down onto the rows, Down again to "Remove tab", Return: the tab goes.
    tab->forceActiveFocus(Qt::TabFocusReason);
    view.key(Qt::Key_Menu);
    view.key(Qt::Key_Down);
    ASSERT_TRUE(focused());
    view.key(Qt::Key_Down);
    EXPECT_TRUE(inWindow(QStringLiteral("ride.menuItem.Remove tab"))->isAncestorOf(focused()));
    keepPicture(view.window()->grabWindow(), "ride-tab-menu-keyed-light");
    view.key(Qt::Key_Return);
    EXPECT_FALSE(find("ride.presetTab.summary"));
}

} // namespace
} // namespace tarvik::testing
