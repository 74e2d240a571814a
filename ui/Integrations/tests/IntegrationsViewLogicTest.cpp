// The integrations pane's cards as the page reads them: the flags for each state of the
// account's connections at the local backend.
#include "IntegrationPageFixture.h"

#include "Testing/GoldenRows.h"
#include "IntegrationsViewLogic.h"
#include "integrations/intervals/IntegrationsViewModel.h"

namespace tarvik::testing {
namespace {

class IntegrationCardsTest : public IntegrationPageTest {
protected:
    void SetUp() override
    {
        IntegrationPageTest::SetUp();
        cards.setAppModelObject(app.get());
    }
    QVariant flagOf(const QString& integration) const
    {
        for (const IntegrationCardRow& card : cards.cards()) {
            if (card.integration == integration)
                return card.isConnected;
        }
        return QStringLiteral("not listed");
    }
    IntegrationsViewLogic cards;
};

// Connected, to be reconnected and TrainingPeaks connected at the backend: the cards, in the
// page's order, say which are connected; a reconnect is not shown as connected.
TEST_F(IntegrationCardsTest, TheCardsFollowTheConnectionsTheBackendKeeps)
{
    signIn();
    keep("strava", "connected");
    keep("discord", "reconnect_required");
    keep("trainingpeaks", "connected");
    cards.appear();
    run(app->velmoraSync().refreshConnections(client));
    waitFor([this] { return flagOf("strava") == QVariant(true); });
    expectRowsMatchGolden(cards.cards(), "integrations-cards-connected");
    EXPECT_TRUE(cards.error().isEmpty());
}

// Signed out while the pane is shown (the session revoked from elsewhere, say): no card may still
// read "Connected", nor wait for a snapshot that will never come.
TEST_F(IntegrationCardsTest, SigningOutTurnsEveryCardToNotConnected)
{
    signIn();
    keep("strava", "connected");
    cards.appear();
    run(app->velmoraSync().refreshConnections(client));
    waitFor([this] { return flagOf("strava") == QVariant(true); });
    run(app->velmoraSync().signOut());
    host->settle();
    for (const IntegrationCardRow& card : cards.cards())
        EXPECT_EQ(card.isConnected, QVariant(false))
            << card.integration.toStdString() << " reads " << shownJson(QVariant::fromValue(card)).dump();
}

// A pane without a rider's model lists Intervals.icu alone, not connected.
TEST(IntegrationsViewLogic, WithoutAModelOnlyIntervalsIsListed)
{
    testAccountsApplication();
    IntegrationsViewLogic logic;
    expectRowsMatchGolden(logic.cards(), "integrations-cards-no-model");
    EXPECT_EQ(logic.intervals(), nullptr);
    logic.appear();
    EXPECT_TRUE(logic.error().isEmpty());
}

} // namespace
} // namespace tarvik::testing
