// What the account pane shows a rider who opens the app again: the real main window offscreen,
// the real rider accounts and models, the local backend's own endpoints, virtual time. A relaunch
// makes the accounts, the models and the window anew over the same stores, keyring and backend.

#include "JourneyFixture.h"
#include "RootViewLogic.h"

#include "localbackend/LocalAccounts.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::testing {
namespace {

class AccountRelaunchJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    AccountRelaunchJourney() : SignedInRiderApp({.folder = "account-relaunch-"}) {}

    // The app quit and opened again over what this run left.
    void relaunch()
    {
        main.reset();
        accounts.accounts.reset();
        // Her onboarding and FTP are the stores' now, not the fixture's first ones.
        options.onboarded = false;
        makeAccounts();
        main = std::make_unique<ShellWindow>(*accounts.accounts, appDelegate);
        accounts.waitForRegistry();
        run(RootViewLogic::accountCheckLimit + 1);
        ASSERT_TRUE(shows("homeView"));
    }

    // Settings › Account, as the rider opens it from the bar.
    void openAccountPane()
    {
        click("barSettings");
        run(1);
        click("settingsTab.account");
        run(1);
        ASSERT_TRUE(shows("accountPage"));
    }

    // The name at the head of the pane, as drawn.
    std::string shownName() const { return main->text("profileName").toStdString(); }

    std::vector<int> ftpWatts() const
    {
        std::vector<int> watts;
        for (const auto& entry : accounts.model()->ftpHistory().entries)
            watts.push_back(entry.watts);
        return watts;
    }
};

// Ana's name is the one her rider goes by when her account's profile has none of its own, or her
// profile's once it has: the pane shows it at the first launch and after every relaunch.
TEST_F(AccountRelaunchJourney, TheAccountPaneShowsTheRidersNameAfterARelaunch)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    run(RootViewLogic::accountCheckLimit + 1);
    openAccountPane();
    EXPECT_EQ(shownName(), "Ana Berg");
    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        if (launch == 3) {
            Json& profile = backend.get<localbackend::LocalAccounts>().user("ana")["profile"];
            profile["firstName"] = "Ana";
            profile["lastName"] = "Kovač";
        }
        relaunch();
        ASSERT_FALSE(HasFatalFailure());
        openAccountPane();
        EXPECT_EQ(shownName(), launch == 3 ? "Ana Kovač" : "Ana Berg");
    }
}

// Ana's account keeps her FTP history: an edit adds one entry, and a relaunch shows each entry
// once.
TEST_F(AccountRelaunchJourney, AnFTPEditIsOneEntryOfTheHistoryAfterARelaunch)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    run(RootViewLogic::accountCheckLimit + 1);
    openAccountPane();
    click("ftpCell");
    QQuickItem* field = main->visibleItem("ftpField");
    ASSERT_NE(field, nullptr);
    QQuickItem* input = field->findChild<QQuickItem*>("commitInput");
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    input->setProperty("text", "250");
    QTest::keyClick(main->window(), Qt::Key_Return);
    run(40);
    EXPECT_EQ(ftpWatts(), (std::vector<int> {230, 250}));

    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        relaunch();
        ASSERT_FALSE(HasFatalFailure());
        run(40);
        EXPECT_EQ(ftpWatts(), (std::vector<int> {230, 250}));
    }
}

} // namespace
} // namespace tarvik::testing
