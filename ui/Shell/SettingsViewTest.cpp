// The settings page in the main window, where it meets the shell: the app's requests for a pane
// (the menu's, the ride view's), the home's modal centre its panes raise their sheets in, the
// account pane the shell hands in dimming the whole home, and the help pane opening the
// feedback window. The panes themselves are tested in the settings module's own program.

#include "tests/SettingsViewFixture.h"
#include "Design/KitColor.h"
#include "design/Desk.h"

namespace tarvik::testing {
namespace {

TEST_F(SettingsViewTest, FollowsTheAppsRequestsForAPane)
{
    open(QString());
    EXPECT_EQ(selectedPane(), QStringLiteral("account"));
    DeskNotifications::shared().postOpenDesktopUpdates();
    main->settle();
    EXPECT_EQ(selectedPane(), QStringLiteral("updates"));
    EXPECT_NE(main->visibleItem("updatesPage"), nullptr);
    DeskNotifications::shared().postOpenDesktopSettings(QStringLiteral("zones"));
    main->settle();
    EXPECT_NE(main->visibleItem("zonesPage"), nullptr);
    DeskNotifications::shared().postOpenDesktopSettings(QStringLiteral("no such pane"));
    main->settle();
    EXPECT_NE(main->visibleItem("zonesPage"), nullptr) << "a request that names no pane changes nothing";
}

// The panes' sheets (the Strava page's earlier-rides question, the Discord page's dialogs) show in
// the home's modal centre, as every other dialog does: without it a pane shows no sheet at all.
TEST_F(SettingsViewTest, ThePanesRaiseTheirSheetsInTheHomesModalCentre)
{
    open(QStringLiteral("integrations"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(main->visibleItem("settingsView")->property("modal").value<QObject*>(), logic->modal());
}

// The account page's dialogs are the home's, as every other dialog is: its dim covers the whole
// home with the settings tabs, so a click there closes the dialog rather than switch the pane.
TEST_F(SettingsViewTest, TheProfileEditorDimsTheWholeHomeAndItsTabsAreNotReachedUnderIt)
{
    open(QStringLiteral("account"));
    main->click(main->visibleItem("editProfile"));
    ASSERT_NE(main->visibleItem("accountEditDialog"), nullptr);
    QQuickItem* backdrop = nullptr;
    for (QQuickItem* item : main->items("deskModalBackdrop"))
        if (item->isVisible() && item->opacity() > 0)
            backdrop = item;
    ASSERT_NE(backdrop, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QQuickItem* homeView = main->visibleItem("homeView");
    ASSERT_NE(homeView, nullptr);
    EXPECT_EQ(sceneRect(backdrop), sceneRect(homeView)) << "the dim covers the tabs and the page alike";

    main->click(main->visibleItem("settingsTab.zones"));
    EXPECT_EQ(selectedPane(), QStringLiteral("account")) << "a tab under the dim is not reached";
    EXPECT_EQ(main->visibleItem("accountEditDialog"), nullptr) << "a click on the dim closes the dialog";
    main->click(main->visibleItem("editProfile"));
    ASSERT_NE(main->visibleItem("accountEditDialog"), nullptr);
    main->key(Qt::Key_Escape);
    EXPECT_EQ(main->visibleItem("accountEditDialog"), nullptr);
}

TEST_F(SettingsViewTest, HelpListsItsEntriesAndTheVersionAndOpensTheFeedbackWindow)
{
    open(QStringLiteral("help"));
    ASSERT_NE(main->visibleItem("helpPage"), nullptr);
    QQuickItem* feedback = main->visibleItem("help.feedback");
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(texts(within(feedback, "helpTitle")), QStringList {QStringLiteral("Submit Feedback\u2026")});
    EXPECT_TRUE(within(feedback, "helpDetail").isEmpty()) << "the feedback entry has no detail line";
    EXPECT_GE(feedback->height(), 44);
    const QString version = main->text("help.version.value");
    EXPECT_FALSE(version.isEmpty());
    EXPECT_TRUE(version.endsWith(QLatin1Char(')'))) << version.toStdString();
    EXPECT_EQ(main->visibleItem("help.version.value")->property("color").value<QColor>().rgba(), toQColor(Desk::ink3, false).rgba())
        << "the version in the third ink";
    grabBoth(QStringLiteral("settings-help"));

    main->click(feedback);
    QWindow* opened = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("feedbackWindow") && window->isVisible())
            opened = window;
    }
    ASSERT_NE(opened, nullptr);
    opened->close();
    main->settle();
}

} // namespace
} // namespace tarvik::testing
