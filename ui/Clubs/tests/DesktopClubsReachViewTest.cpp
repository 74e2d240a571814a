// The clubs page without a mouse: the list, every tab of a club, a member's actions and the
// create, join and logo sheets are in the Tab order and answer the assistive press; a club row,
// a member card and a colour swatch answer the keys as they do the click.

#include "ClubsPageTest.h"

#include "Testing/ReachState.h"

namespace tarvik::testing {
namespace {

class DesktopClubsReachViewTest : public ClubsPageTest {
protected:
    QObject* clubsLogic() const { return main->visibleItem("clubsPage")->property("clubs").value<QObject*>(); }
    // The first control inside the named item, given the keys and pressed with Return.
    void keyPress(const char* name)
    {
        QQuickItem* item = main->visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        QQuickItem* control = item->inherits("QQuickAbstractButton") ? item : nullptr;
        for (QQuickItem* child : item->childItems())
            if (!control && child->inherits("QQuickAbstractButton"))
                control = child;
        ASSERT_NE(control, nullptr) << name;
        control->forceActiveFocus(Qt::TabFocusReason);
        main->key(Qt::Key_Return);
    }
};

TEST_F(DesktopClubsReachViewTest, EveryPageAndSheetIsReachedAndPressedWithoutAMouse)
{
    showClubs();
    const std::vector<ReachState> states {
        {"no clubs", [&] { load({}); }},
        {"a club's overview", [&] { load(clubs()); }},
        {"its events", [&] { main->click(main->visibleItem("clubTab.events")); }},
        {"its members", [&] { main->click(main->visibleItem("clubTab.members")); }},
        {"the join requests", [&] { clubsLogic()->setProperty("section", QStringLiteral("requests")); }},
        {"a member's actions, opened by the keys", [&] {
             clubsLogic()->setProperty("section", QStringLiteral("members"));
             main->settle();
             keyPress("memberCard.ines");
             EXPECT_NE(main->visibleItem("memberPopover"), nullptr);
         }},
        {"another club chosen by the keys", [&] {
             main->key(Qt::Key_Escape);
             keyPress("clubRow.drovna");
             EXPECT_TRUE(on("clubRow.drovna"));
         }},
        {"the create sheet", [&] { clubsLogic()->setProperty("sheet", QStringLiteral("create")); }},
        {"a swatch chosen by the keys", [&] {
             keyPress("createClubSwatch.2");
             EXPECT_TRUE(main->visibleItem("createClubSwatch.2")->property("on").toBool());
         }},
        {"the join sheet", [&] { clubsLogic()->setProperty("sheet", QStringLiteral("join")); }},
        {"the logo sheet", [&] {
             keyPress("clubRow.harbour");
             clubsLogic()->setProperty("sheet", QStringLiteral("logo"));
         }},
    };
    ReachState::expectEachReached(main->host.window.get(), states, [&] { main->settle(); });
}

} // namespace
} // namespace tarvik::testing
