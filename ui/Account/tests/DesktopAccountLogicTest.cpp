// The account page's logic without its view, over a rider whose account calls reach the local
// backend: one editor at a time, a second press of sign-out or delete while the first is on its
// way, and the deletion that must be asked before it is sent.
#include "account/client/testing/DirectBackendLoader.h"

#include "DesktopAccountLogic.h"
#include "Testing/TestAccounts.h"
#include "app/RiderAccounts.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace tarvik::testing {
namespace {

class DesktopAccountLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        backend.get<localbackend::LocalAccounts>().adopt("t-ana", "ana", "ana@example.com");
        accounts.backend = testing_support::directClient(backend);
        riders = &accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        accounts.waitForRegistry();
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"t-ana", "ana", "ana@example.com"}, std::nullopt);
        logic.setAppModel(model);
        logic.setRiders(riders);
    }
    // Pumps the backend's answers and due work until `done` holds; the guard only ends a hang.
    void settleUntil(const std::function<bool()>& done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            accounts.scheduler->advance(0);
        }
        ASSERT_TRUE(done()) << "gave up waiting";
    }
    std::size_t requests(const char* path) const { return backend.requestsTo("POST", QString::fromLatin1(path)).size(); }

    localbackend::LocalBackend backend;
    TestAccounts accounts;
    RiderAccounts* riders = nullptr;
    AppModel* model = nullptr;
    DesktopAccountLogic logic;
};

// Pressing a metric cell opens its editor; the same cell again closes it, another replaces it,
// and a name that is no metric changes nothing.
TEST_F(DesktopAccountLogicTest, OneMetricEditorAtATime)
{
    const struct {
        const char* pressed;
        const char* editing;
    } steps[] = {{"ftp", "ftp"}, {"ftp", ""}, {"weight", "weight"}, {"maxHeartRate", "maxHeartRate"}, {"speed", "maxHeartRate"}};
    for (const auto& step : steps) {
        logic.toggleMetric(QString::fromLatin1(step.pressed));
        EXPECT_EQ(logic.editingMetric().toStdString(), step.editing) << step.pressed;
    }
    EXPECT_FALSE(logic.editingMetricTitle().isEmpty());
    QSignalSpy editing(&logic, &DesktopAccountLogic::editingMetricChanged);
    logic.closeMetric();
    logic.closeMetric();
    EXPECT_TRUE(logic.editingMetric().isEmpty());
    EXPECT_TRUE(logic.editingMetricTitle().isEmpty());
    EXPECT_EQ(editing.count(), 1);
}

TEST_F(DesktopAccountLogicTest, TwoSignOutPressesRevokeTheSessionOnce)
{
    logic.signOut();
    logic.signOut();
    settleUntil([&] { return !logic.isSigningOut(); });
    EXPECT_EQ(requests("api/auth/sign-out"), 1u);
    EXPECT_FALSE(model->velmoraSync().session().has_value());
    EXPECT_TRUE(logic.errorText().isEmpty());
}

// The deletion is sent only after it was asked and confirmed, once however often it is confirmed.
TEST_F(DesktopAccountLogicTest, TheDeletionIsSentOnlyOnceAfterItWasAsked)
{
    logic.confirmDeletion();
    EXPECT_FALSE(logic.isRequestingDeletion());
    logic.askDeletion();
    EXPECT_TRUE(logic.showingDeleteConfirmation());
    logic.keepAccount();
    logic.confirmDeletion();
    EXPECT_FALSE(logic.isRequestingDeletion());
    EXPECT_EQ(requests("api/auth/delete-user"), 0u);

    logic.askDeletion();
    logic.confirmDeletion();
    logic.confirmDeletion();
    settleUntil([&] { return !logic.isRequestingDeletion(); });
    EXPECT_EQ(requests("api/auth/delete-user"), 1u);
    EXPECT_TRUE(logic.showingDeleteEmailNotice());
    logic.closeDeletionNotice();
    EXPECT_FALSE(logic.showingDeleteEmailNotice());
}

// A failure reported by an editor shows in the notice; the next success clears it.
TEST_F(DesktopAccountLogicTest, AnEditorsFailureShowsUntilItsNextSuccess)
{
    logic.report(true, QStringLiteral("Could not save your FTP."));
    EXPECT_EQ(logic.noticeText(), QStringLiteral("Could not save your FTP."));
    logic.report(false, QString());
    EXPECT_TRUE(logic.errorText().isEmpty());
}

TEST_F(DesktopAccountLogicTest, TheProfileCardFollowsThePINAndNamesTheRiderToRemove)
{
    EXPECT_TRUE(logic.hasRider());
    EXPECT_EQ(logic.riderID(), QStringLiteral("ana"));
    EXPECT_FALSE(logic.hasPIN());
    const QString noPIN = logic.pinButton();
    riders->setPIN("1234", "ana");
    EXPECT_TRUE(logic.hasPIN());
    EXPECT_NE(logic.pinButton(), noPIN);
    logic.removePIN();
    EXPECT_FALSE(logic.hasPIN());
    EXPECT_EQ(logic.removalTitle(), QStringLiteral("Remove Ana Berg from this computer?"));
    logic.askRemoval();
    EXPECT_TRUE(logic.confirmingRemoval());
    EXPECT_FALSE(logic.removalMessage().isEmpty());
    logic.keepProfile();
    EXPECT_FALSE(logic.confirmingRemoval());
    EXPECT_EQ(riders->riderCount(), 1);
}

// One name everywhere: without name parts the card names the rider as the picker and the top bar
// do; a rename in the picker's registry redraws it, and name parts of the profile win.
TEST_F(DesktopAccountLogicTest, TheProfileCardNamesTheRiderAsThePickerDoes)
{
    EXPECT_EQ(logic.displayName(), QStringLiteral("Ana Berg"));
    EXPECT_EQ(logic.initials(), QStringLiteral("AB"));
    QSignalSpy redraws(&logic, &DesktopAccountLogic::profileChanged);
    RiderDetails named = model->riderDetails();
    named.firstName = "Anna";
    named.lastName = "Kask";
    riders->noteName(named, "ana");
    EXPECT_GE(redraws.count(), 1);
    EXPECT_EQ(logic.displayName(), QStringLiteral("Anna Kask"));
    model->setRiderDetails(named);
    EXPECT_EQ(logic.displayName(), QStringLiteral("Anna Kask"));
    EXPECT_EQ(logic.initials(), QStringLiteral("AK"));
}

TEST(DesktopAccountLogic, WithoutARiderNothingCanBeAskedOrSent)
{
    testAccountsApplication();
    DesktopAccountLogic logic;
    EXPECT_FALSE(logic.accountActionsEnabled());
    EXPECT_FALSE(logic.hasRider());
    logic.signOut();
    logic.askDeletion();
    logic.askRemoval();
    EXPECT_FALSE(logic.isSigningOut());
    EXPECT_FALSE(logic.showingDeleteConfirmation());
    EXPECT_FALSE(logic.confirmingRemoval());
}

} // namespace
} // namespace tarvik::testing
