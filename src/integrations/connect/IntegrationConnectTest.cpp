// The browser connect of a service against the local backend and its authorisation pages: the
// rider authorises or refuses on the service's page, the callback's state and code are checked,
// a sign-out while the page is open sends no code, Strava may be full, and the connection can be
// revoked again.

#include "account/VelmoraSyncError.h"
#include "account/client/testing/ServicePageBrowser.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "integrations/IntegrationState.h"
#include "integrations/StravaError.h"
#include "integrations/connect/IntegrationConnect.h"
#include "localbackend/LocalIntegrations.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::await;
using testing_support::ServicePageBrowser;

const std::string state43 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQ";
const std::string code43 = "0123456789abcdefghijklmnopqrstuvwxyzABCDE-_";

std::string failureOf(RideIntegration kind, const QString& url)
{
    try {
        return IntegrationConnect::completionCode(kind, QUrl(url), state43);
    } catch (const Error& error) {
        return "refused: " + error.description();
    }
}

TEST(IntegrationCallbackTest, OnlyTheServicesOwnCallbackWithOneStateAndOneWellFormedCodePasses)
{
    const QString good = QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43 + "&code=" + code43);
    EXPECT_EQ(failureOf(RideIntegration::strava, good), code43);
    const std::string refused = "refused: The Strava sign-in response could not be verified. Please try again.";
    const QString cases[] = {
        good + QStringLiteral("&state=") + QString::fromStdString(state43),
        good + QStringLiteral("&code=") + QString::fromStdString(code43),
        good + QStringLiteral("&error=whatever"),
        QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43 + "&code=" + code43.substr(1)),
        QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43 + "&code=" + code43 + "A"),
        QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43 + "&code=" + code43.substr(1) + "+"),
        QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43 + "&code=" + code43.substr(1) + "="),
        QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43 + "&code=" + code43.substr(1)) + QChar(0xE4),
        QString::fromStdString("tarvik://integrations/strava/callback?state=other&code=" + code43),
        QString::fromStdString("tarvik://integrations/strava/callback?code=" + code43),
        QString::fromStdString("tarvik://integrations/strava/callback?state=" + state43),
        QString::fromStdString("tarvik://integrations/Strava/callback?state=" + state43 + "&code=" + code43),
        QString::fromStdString("tarvik://integrations/strava?state=" + state43 + "&code=" + code43),
        QStringLiteral("tarvik://integrations/strava/callback"),
    };
    // (A host differing only in letter case cannot be told: addresses keep hosts in lower case.)
    for (const QString& url : cases)
        EXPECT_EQ(failureOf(RideIntegration::strava, url), refused) << url.toStdString();
    EXPECT_EQ(failureOf(RideIntegration::trainingPeaks,
                        QString::fromStdString("tarvik://integrations/trainingPeaks/callback?state=" + state43 + "&code=" + code43)),
              "refused: The TrainingPeaks sign-in response could not be verified. Please try again.");
    EXPECT_EQ(IntegrationConnect::unverifiedSignIn(RideIntegration::appleHealth), "Sign-in was not completed. Try again.");
}

TEST(IntegrationCallbackTest, ACallbackWithAUserOrAPortIsAnotherAddress)
{
    const std::string query = "?state=" + state43 + "&code=" + code43;
    EXPECT_EQ(failureOf(RideIntegration::strava, QString::fromStdString("tarvik://integrations/strava/callback" + query + "#_")),
              code43);
    for (const char* address : {"tarvik://@integrations/strava/callback", "tarvik://rider@integrations/strava/callback",
                                "tarvik://rider:secret@integrations/strava/callback", "tarvik://integrations:1/strava/callback"}) {
        EXPECT_EQ(failureOf(RideIntegration::strava, QString::fromStdString(address + query)),
                  "refused: The Strava sign-in response could not be verified. Please try again.")
            << address;
    }
}

class IntegrationConnectTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        session = sessionFor("anna@example.com");
        current = session;
        browser = std::make_shared<ServicePageBrowser>(*backend);
    }
    QCoro::Task<> connect(RideIntegration kind, CancelToken token = {})
    {
        return IntegrationConnect::connect(
            kind, session, [this] { return current; }, *client, *browser, token);
    }
    std::string failure(RideIntegration kind)
    {
        try {
            await(connect(kind));
        } catch (const Error& error) {
            return error.description();
        } catch (const std::exception& error) {
            return std::string("other: ") + error.what();
        }
        return "no failure";
    }
    IntegrationState state(RideIntegration kind)
    {
        return integrationState(await(client->integrationSnapshot(session)), kind);
    }
    std::vector<localbackend::LocalRequest> completes() const
    {
        return backend->requestsTo("POST", QStringLiteral("v1/integrations/{provider}/complete"));
    }

    VelmoraSession session;
    std::optional<VelmoraSession> current;
    std::shared_ptr<ServicePageBrowser> browser;
};

TEST_F(IntegrationConnectTest, AuthorizingOnTheServicesPageConnectsAndARevokeDisconnects)
{
    for (const auto kind : allIntegrations()) {
        SCOPED_TRACE(rawValue(kind));
        await(connect(kind));
        EXPECT_EQ(state(kind), IntegrationState::connected);
    }
    const auto asks = backend->requestsTo("GET", QStringLiteral("v1/integrations/{provider}/authorize"));
    ASSERT_EQ(asks.size(), 4u);
    EXPECT_EQ(asks[2].query.at(QStringLiteral("returnTo")), QStringLiteral("tarvik://integrations/trainingpeaks/callback"));
    EXPECT_EQ(browser->pages[0].path(), QStringLiteral("/connect/strava"));
    // The code went back with the verifier of the challenge the backend saw.
    const auto sent = completes();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(QString::fromStdString(VelmoraWebSignIn::challenge(sent[0].json()["verifier"].get<std::string>())),
              asks[0].query.at(QStringLiteral("challenge")));

    await(client->disconnectIntegration(RideIntegration::strava, session));
    EXPECT_EQ(state(RideIntegration::strava), IntegrationState::notConnected);
    EXPECT_EQ(state(RideIntegration::intervals), IntegrationState::connected);
}

TEST_F(IntegrationConnectTest, RefusingOrAForgedCallbackConnectsNothing)
{
    browser->choice = ServicePageBrowser::Choice::deny;
    EXPECT_EQ(failure(RideIntegration::strava), "The Strava sign-in response could not be verified. Please try again.");
    browser->choice = ServicePageBrowser::Choice::authorize;
    browser->tamper = [](QUrl url) {
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("state"));
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("someone-elses-flow"));
        url.setQuery(query);
        return url;
    };
    EXPECT_EQ(failure(RideIntegration::intervals),
              "The Intervals.icu sign-in response could not be verified. Please try again.");
    EXPECT_TRUE(completes().empty());
    EXPECT_EQ(state(RideIntegration::strava), IntegrationState::notConnected);

    // Closing the browser ends the flow as a cancellation, with nothing sent.
    browser->tamper = nullptr;
    browser->choice = ServicePageBrowser::Choice::close;
    EXPECT_THROW(await(connect(RideIntegration::strava)), CancellationError);
    EXPECT_TRUE(completes().empty());
}

TEST_F(IntegrationConnectTest, ASignOutWhileThePageIsOpenSendsNoCode)
{
    browser->whileOpen = [this] { current = std::nullopt; };
    EXPECT_EQ(failure(RideIntegration::strava), VelmoraSyncError::accountChanged().description());
    browser->whileOpen = [this] { current = sessionFor("bo@example.com"); };
    EXPECT_EQ(failure(RideIntegration::strava), VelmoraSyncError::accountChanged().description());
    EXPECT_TRUE(completes().empty());
}

// The rider leaves the service's section while its page is open in the browser; the callback
// that still comes back connects nothing, for every service.
TEST_F(IntegrationConnectTest, AConnectionLeftWhileThePageIsOpenSendsNoCode)
{
    for (const auto kind : allIntegrations()) {
        SCOPED_TRACE(rawValue(kind));
        CancelSource left;
        browser->whileOpen = [&left] { left.cancel(); };
        EXPECT_THROW(await(connect(kind, left.token())), CancellationError);
        EXPECT_EQ(state(kind), IntegrationState::notConnected);
    }
    EXPECT_EQ(browser->pages.size(), 4u);
    EXPECT_TRUE(completes().empty());

    // A connection kept to its end is not touched by the token.
    browser->whileOpen = nullptr;
    CancelSource kept;
    await(connect(RideIntegration::strava, kept.token()));
    EXPECT_EQ(state(RideIntegration::strava), IntegrationState::connected);
}

TEST_F(IntegrationConnectTest, StravaFullIsItsOwnErrorAndDiscordsOutageReadsAsSuch)
{
    backend->get<localbackend::LocalIntegrations>().setStravaFull(true);
    EXPECT_THROW(await(connect(RideIntegration::strava)), StravaError);
    EXPECT_EQ(state(RideIntegration::strava), IntegrationState::notConnected);
    backend->get<localbackend::LocalIntegrations>().setStravaFull(false);
    await(connect(RideIntegration::strava));
    EXPECT_EQ(state(RideIntegration::strava), IntegrationState::connected);

    backend->fail("GET", QStringLiteral("v1/integrations/{provider}/authorize"), LocalFault {.status = 503});
    EXPECT_EQ(failure(RideIntegration::discord), "tarvik can't connect to Discord right now. Try again later.");
    EXPECT_EQ(failure(RideIntegration::trainingPeaks), VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description());
    backend->clearFaults();

    // An expired session is the client's unauthorized error; Apple Health fails before any request.
    backend->clearRequests();
    EXPECT_EQ(failure(RideIntegration::appleHealth), "tarvik returned an invalid activity identifier.");
    EXPECT_TRUE(backend->requests().empty());
    accounts().revoke(session.token);
    EXPECT_EQ(failure(RideIntegration::intervals), VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized).description());
}

TEST_F(IntegrationConnectTest, ACodeReplayedOrSentWithAnotherVerifierIsRefusedByTheBackend)
{
    std::string code;
    browser->tamper = [&code](QUrl url) {
        code = QUrlQuery(url).queryItemValue(QStringLiteral("code")).toStdString();
        return url;
    };
    await(connect(RideIntegration::strava));
    await(client->disconnectIntegration(RideIntegration::strava, session));
    // The code is spent; a fresh one with a verifier of another challenge does not pass either.
    EXPECT_EQ(testing_support::syncErrorOf(client->completeIntegration(RideIntegration::strava, code, "wrong", session))->kind(),
              VelmoraSyncError::Kind::message);
    EXPECT_EQ(state(RideIntegration::strava), IntegrationState::notConnected);
}

} // namespace
} // namespace tarvik
