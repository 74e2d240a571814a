// The Updates page of a build without an updater: it says updates are not available, offers no
// button, and its action never quits the app.
#include "DesktopUpdatesLogic.h"

#include "updates/client/UpdateInstaller.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "tarvik_ui_updates_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

TEST(DesktopUpdatesLogic, WithoutAnUpdaterThePageSaysUpdatesAreUnavailableAndOffersNothing)
{
    application();
    DesktopUpdatesLogic page;
    EXPECT_EQ(page.status(), QStringLiteral("Automatic updates aren't available in this version of tarvik."));
    EXPECT_TRUE(page.action().isEmpty());
    EXPECT_TRUE(page.actionTitle().isEmpty());
    EXPECT_TRUE(page.footer().isEmpty());
    EXPECT_TRUE(page.notice().isEmpty());
    EXPECT_FALSE(page.hasProgress());
    EXPECT_EQ(page.progress(), 0);
    EXPECT_FALSE(page.version().isEmpty());
}

// Nothing to check or install: pressing the action (a stale binding, a shortcut) must not ask for
// the restart that hands an update over.
TEST(DesktopUpdatesLogic, WithoutAnUpdaterTheActionAndTheNoticesOKDoNothing)
{
    application();
    UpdateInstaller::restartRequested = false;
    DesktopUpdatesLogic page;
    QSignalSpy changed(&page, &DesktopUpdatesLogic::changed);
    page.act();
    page.dismissNotice();
    EXPECT_FALSE(UpdateInstaller::restartRequested);
    page.setUpdaterObject(nullptr);
    page.setAccountsObject(nullptr);
    EXPECT_EQ(changed.count(), 0) << "setting what is already set changes nothing";
    EXPECT_EQ(page.updaterObject(), nullptr);
}

} // namespace
} // namespace tarvik
