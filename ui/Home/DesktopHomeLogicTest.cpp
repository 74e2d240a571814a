// The opened rider's home without its view: the top bar's name and monogram, the way to a club
// from the friends card and the events pages, the host sheet's draft, and a quit asked with no
// app delegate to answer it.
#include "DesktopHomeLogic.h"

#include "Testing/TestAccounts.h"

#include "app/RiderAccounts.h"
#include "desktop/DesktopShellModel.h"
#include "events/store/DeskSocial.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class DesktopHomeLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        RiderProfile ana = rider("ana", std::nullopt, "Ana Lopes");
        ana.signedIn = true;
        auto& riders = accounts.make({ana});
        accounts.waitForRegistry();
        riders.select("ana", std::nullopt);
        accounts.advance(0);
        ASSERT_NE(accounts.model(), nullptr);
        home.setAccountsObject(&riders);
        home.setAppModelObject(accounts.model());
        ASSERT_NE(home.shell(), nullptr);
    }
    TestAccounts accounts;
    DesktopHomeLogic home;
};

TEST_F(DesktopHomeLogicTest, TheTopBarNamesTheOpenRider)
{
    EXPECT_EQ(home.riderName(), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(home.riderInitials(), QStringLiteral("AL"));
    EXPECT_EQ(home.sections().size(), 8);
    EXPECT_FALSE(home.hasActiveRide());
    EXPECT_TRUE(home.quitMessage().isEmpty()) << "nothing would be lost";
}

// A club named by the friends card is chosen before the clubs page shows; without a name the
// page keeps the club the rider chose last.
TEST_F(DesktopHomeLogicTest, OpeningAClubShowsTheClubsSectionWithThatClubChosen)
{
    home.openClub(QStringLiteral("c1"));
    EXPECT_EQ(home.shell()->section(), DesktopSection::clubs);
    EXPECT_EQ(home.social()->selectedClubID(), std::optional<std::string>("c1"));
    home.shell()->select(DesktopSection::library);
    home.openClub(QString());
    EXPECT_EQ(home.shell()->section(), DesktopSection::clubs);
    EXPECT_EQ(home.social()->selectedClubID(), std::optional<std::string>("c1"));
}

TEST_F(DesktopHomeLogicTest, TheHostSheetShowsWhileADraftIsSet)
{
    QSignalSpy draft(&home, &DesktopHomeLogic::hostDraftChanged);
    EXPECT_FALSE(home.hasHostDraft());
    home.setHostDraft(DeskHostDraft {});
    EXPECT_TRUE(home.hasHostDraft());
    home.closeHostDraft();
    home.closeHostDraft();
    EXPECT_FALSE(home.hasHostDraft());
    EXPECT_EQ(draft.count(), 2);
}

// Without the app's delegate the quit question cannot be asked or answered: nothing happens.
TEST_F(DesktopHomeLogicTest, WithoutTheAppDelegateQuitAsksNothing)
{
    home.askQuit();
    EXPECT_FALSE(home.confirmingQuit());
    home.quit();
    home.cancelQuit();
    EXPECT_FALSE(home.confirmingQuit());
    EXPECT_NE(accounts.model(), nullptr) << "the rider stays open";
}

// The editor page's ends reach the editor host once the page's own handlers are done: the back
// arrow shows the library only when the call that asked for it has returned.
TEST_F(DesktopHomeLogicTest, TheEditorPagesEndsReachTheHostAfterThePagesHandlers)
{
    home.shell()->select(DesktopSection::editor);
    home.editorPageBack();
    EXPECT_EQ(home.shell()->section(), DesktopSection::editor);
    QCoreApplication::processEvents();
    EXPECT_EQ(home.shell()->section(), DesktopSection::library);

    home.shell()->select(DesktopSection::editor);
    home.editorPageClosed();
    EXPECT_EQ(home.shell()->section(), DesktopSection::editor);
    QCoreApplication::processEvents();
    EXPECT_EQ(home.shell()->section(), DesktopSection::library);
}

} // namespace
} // namespace tarvik::testing
