/*
 * Drives OnboardingConnectRowLogic without a view and checks what a row would show: name, button
 * title, spinner, badge and error line. The first fixture starts with a rider model that holds no
 * session; the second signs the rider in on a local backend and swaps in a scripted browser. In
 * both, row() binds a new logic to the fixture's model, load() reads the state and act() presses
 * the button. Work that finishes later needs the event loop turned by hand before the result is
 * read.
 */
#include "OnboardingConnectRowLogic.h"

#include "ShellFixture.h"
#include "account/client/DirectBackendLoader.h"
#include "account/client/VelmoraWebSignIn.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class OnboardingConnectRowLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shellApplication();
        accounts.make({rider("ana")});
        model = accounts.model();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use model
        // without checking it again.
        ASSERT_NE(model, nullptr);
    }
    // Each call builds a separate logic on the same model, so two rows share the account state but
    // not their errors. The caller owns the row as a local, which ends before the fixture's
    // accounts and model do.
    std::unique_ptr<OnboardingConnectRowLogic> row(const char* integration)
    {
        auto logic = std::make_unique<OnboardingConnectRowLogic>();
        logic->setIntegration(QString::fromLatin1(integration));
        logic->setAppModelObject(model);
        return logic;
    }
    TestAccounts accounts;
    AppModel* model = nullptr;
};

TEST_F(OnboardingConnectRowLogicTest, OnlyStravaAndIntervalsHaveARow)
{
    EXPECT_EQ(row("strava")->name(), "Strava");
    EXPECT_EQ(row("intervals")->name(), "Intervals.icu");
    EXPECT_EQ(row("strava")->pitch(), "Upload every ride automatically");
    EXPECT_EQ(row("intervals")->pitch(), "Planned workouts in your library, rides uploaded");
    // An integration without a row answers with an empty name and a null account instead of
    // failing.
    for (const char* other : {"discord", "trainingPeaks", "appleHealth", ""}) {
        EXPECT_EQ(row(other)->name(), "") << other;
        EXPECT_EQ(row(other)->account(), nullptr) << other;
    }
}

TEST_F(OnboardingConnectRowLogicTest, StravaSpinsWhileLoadingAndAsksForASignInWithoutASession)
{
    auto strava = row("strava");
    EXPECT_TRUE(strava->busy()) << "loading";
    EXPECT_EQ(strava->act(), "") << "a busy button does nothing";
    // No event loop turn is needed here: without a session the load settles before it returns.
    strava->load();
    EXPECT_FALSE(strava->busy());
    EXPECT_EQ(strava->buttonTitle(), "Sign in");
    // The returned word is work left for the caller, here opening the sign-in. A busy press, or
    // one that starts the connect flow itself, returns an empty string.
    EXPECT_EQ(strava->act(), "signIn");
    EXPECT_FALSE(strava->done());

    // Signed in, the backend out of reach: the status settles on "Connect".
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    strava->load();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(strava->buttonTitle(), "Connect");
    EXPECT_FALSE(strava->busy());
}

TEST_F(OnboardingConnectRowLogicTest, IntervalsWithoutASessionSaysWhyAndIsDoneFromItsStore)
{
    auto intervals = row("intervals");
    intervals->load();
    EXPECT_EQ(intervals->buttonTitle(), "Connect");
    EXPECT_FALSE(intervals->busy());
    // Strava's button turns into "Sign in", but this one stays on "Connect" and explains itself
    // only after the press, with the error set before act() returns.
    intervals->act();
    EXPECT_EQ(intervals->error(), "Sign in to tarvik to connect Intervals.icu.");
    EXPECT_EQ(intervals->buttonTitle(), "Connect");
    // A load clears the failure; the local store says when it is connected.
    intervals->load();
    EXPECT_EQ(intervals->error(), "");
    // Written after the load, yet done() is true at once: it looks at the store when asked, not at
    // a value kept from load().
    model->environment().store()->write("intervals_connected_v1", "true");
    EXPECT_TRUE(intervals->done());
}

// The rider's browser on the service's authorisation page: it approves at once and returns to
// the app's callback with a code, or the rider closes it.
class ApprovingBrowser final : public BrowserAuthenticating {
public:
    QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme) override
    {
        // Recorded before the give-up check, so pages also counts attempts the rider abandons.
        pages.push_back(url);
        if (givesUp)
            throw CancellationError();
        co_return QUrl(callbackScheme + QStringLiteral("://integrations/strava?code=approved"));
    }
    std::vector<QUrl> pages;
    bool givesUp = false;
};

// A signed-in rider whose account lives on the local backend.
class ConnectRowOnTheBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        shellApplication();
        // The token has to equal the one in acceptSession below, since that is how the backend
        // knows the rider. The client is set before make() builds the model.
        backend.get<localbackend::LocalAccounts>().adopt("token-ana", "ana", "ana@example.com");
        accounts.backend = testing_support::directClient(backend);
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token-ana", "ana", "ana@example.com"}, std::nullopt);
        OnboardingConnectRowLogic::setBrowser(browser);
    }
    // The browser is set on the class, not on a row, so it would otherwise carry over into the
    // next test.
    void TearDown() override { OnboardingConnectRowLogic::setBrowser(nullptr); }
    std::unique_ptr<OnboardingConnectRowLogic> row(const char* integration)
    {
        auto logic = std::make_unique<OnboardingConnectRowLogic>();
        logic->setIntegration(QString::fromLatin1(integration));
        logic->setAppModelObject(model);
        return logic;
    }
    // Alternates the accounts' clock, moved by zero, with Qt's event queue, because a step
    // finished on one can post work to the other. Twenty rounds are a fixed bound, not a wait for
    // a condition: a longer chain would be read half done.
    void settle()
    {
        for (int i = 0; i < 20; ++i) {
            accounts.advance(0);
            QCoreApplication::processEvents();
        }
    }
    // Returns a reference into the backend's own record, so a test can plant a state as well as
    // read one.
    Json& connections() { return backend.get<localbackend::LocalAccounts>().user("ana")["integrations"]; }

    // The application object before the backend, which needs one.
    struct Application {
        Application() { shellApplication(); }
    } application;
    // Members are destroyed in reverse order, so accounts, with its client, goes before the
    // backend it talks to.
    localbackend::LocalBackend backend;
    TestAccounts accounts;
    AppModel* model = nullptr;
    std::shared_ptr<ApprovingBrowser> browser = std::make_shared<ApprovingBrowser>();
};

TEST_F(ConnectRowOnTheBackend, StravaConnectsThroughTheBrowserAndTurnsIntoTheBadge)
{
    auto strava = row("strava");
    strava->load();
    settle();
    ASSERT_EQ(strava->account()->status(), AccountIntegrationModel::Status::notConnected);
    EXPECT_EQ(strava->buttonTitle(), "Connect");
    EXPECT_FALSE(strava->done());

    QSignalSpy changes(strava.get(), &OnboardingConnectRowLogic::changed);
    std::vector<bool> busy;
    // Sampled at each signal, because busy is false again once settle() returns.
    QObject::connect(strava.get(), &OnboardingConnectRowLogic::changed, [&] { busy.push_back(strava->busy()); });
    EXPECT_EQ(strava->act(), "");
    settle();
    // The button span while the flow ran, then the account's connection shows as the badge.
    EXPECT_NE(std::find(busy.begin(), busy.end(), true), busy.end());
    EXPECT_FALSE(strava->busy());
    EXPECT_TRUE(strava->done());
    EXPECT_EQ(strava->error(), "");
    ASSERT_EQ(browser->pages.size(), 1u);
    EXPECT_EQ(browser->pages[0].path(), QStringLiteral("/connect/strava"));
    EXPECT_EQ(connections()["strava"]["state"], "connected");
    // The backend was handed the code with the verifier of the challenge it saw.
    const auto asks = backend.requestsTo("GET", QStringLiteral("v1/integrations/{provider}/authorize"));
    const auto completes = backend.requestsTo("POST", QStringLiteral("v1/integrations/{provider}/complete"));
    ASSERT_EQ(asks.size(), 1u);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0].json()["code"], "approved");
    // Derives the challenge again from the verifier sent on completion; a verifier from another
    // attempt would not match the one in the authorize query.
    EXPECT_EQ(QString::fromStdString(VelmoraWebSignIn::challenge(completes[0].json()["verifier"].get<std::string>())),
              asks[0].query.at(QStringLiteral("challenge")));
    EXPECT_EQ(asks[0].query.at(QStringLiteral("returnTo")), QStringLiteral("tarvik://integrations/strava"));
}

TEST_F(ConnectRowOnTheBackend, AFailedConnectShowsItsTextAndAClosedBrowserShowsNothing)
{
    auto strava = row("strava");
    strava->load();
    settle();
    // Only the last step fails, so the browser has already approved when the error arises.
    backend.fail("POST", QStringLiteral("v1/integrations/{provider}/complete"), localbackend::LocalFault {.status = 500});
    strava->act();
    settle();
    EXPECT_FALSE(strava->done());
    EXPECT_FALSE(strava->busy());
    EXPECT_NE(strava->error(), "");
    EXPECT_EQ(strava->buttonTitle(), "Connect");

    // Trying again clears the line; giving the browser up leaves it empty.
    backend.clearFaults();
    // The same row is used again, so the error left by the failed attempt is what this one has to
    // wipe.
    browser->givesUp = true;
    strava->act();
    settle();
    EXPECT_EQ(strava->error(), "");
    EXPECT_FALSE(strava->done());
    EXPECT_FALSE(strava->busy());
}

TEST_F(ConnectRowOnTheBackend, AConnectionTheServiceStoppedAcceptingAsksForAReconnect)
{
    // Planted before load(), which is when the row picks up the status.
    connections()["strava"] = Json {{"state", "reconnect_required"}};
    auto strava = row("strava");
    strava->load();
    settle();
    EXPECT_EQ(strava->buttonTitle(), "Reconnect");
    EXPECT_FALSE(strava->done());
    strava->act();
    settle();
    EXPECT_TRUE(strava->done());
}

TEST_F(ConnectRowOnTheBackend, IntervalsConnectsAndItsStoreSaysSo)
{
    auto intervals = row("intervals");
    intervals->load();
    EXPECT_FALSE(intervals->done());
    intervals->act();
    settle();
    EXPECT_TRUE(intervals->done());
    // The connection is kept twice, in the local store that done() reads and in the backend's
    // record.
    EXPECT_EQ(model->environment().store()->read("intervals_connected_v1"), std::optional<std::string>("true"));
    EXPECT_EQ(connections()["intervals"]["state"], "connected");
}

} // namespace
} // namespace tarvik::testing
