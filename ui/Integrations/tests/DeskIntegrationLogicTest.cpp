/*
 * Checks the static lookups that turn a service's key or a connection status into the words and
 * assets a page draws. Listed keys pass through the title, logo and pitch lookups into rows
 * compared with a golden file, while unknown keys must give empty strings. A status passes through
 * connectionFlag into connectionLabel, so the label is tested on the value the pages would hand
 * it. The tests need no window or backend and share no state.
 */
#include "DeskIntegrationLogic.h"

#include "Testing/GoldenRows.h"

#include "integrations/IntegrationState.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The integrations page's cards as its view reads them: each listed service's title, logo and
// pitch, in the page's order.
TEST(DeskIntegrationLogic, EachListedServiceHasItsCard)
{
    QVariantList cards;
    for (const QString& raw : DeskIntegrationLogic::listed()) {
        cards.push_back(QVariantMap {{"integration", raw},
                                     {"title", DeskIntegrationLogic::title(raw)},
                                     {"logoAsset", DeskIntegrationLogic::logoAsset(raw)},
                                     {"pitch", DeskIntegrationLogic::pitch(raw)}});
    }
    testing::expectRowsMatchGolden(cards, "integration-cards");
    // A golden file would also accept an empty field once it had been recorded that way, so title
    // and logo are checked on their own as well.
    for (const QVariant& card : cards) {
        const QVariantMap m = card.toMap();
        EXPECT_FALSE(m.value("title").toString().isEmpty()) << m.value("integration").toString().toStdString();
        EXPECT_FALSE(m.value("logoAsset").toString().isEmpty()) << m.value("integration").toString().toStdString();
    }
}

TEST(DeskIntegrationLogic, AnUnknownServiceShowsNothing)
{
    // Covers an empty key, a service that is not known, and a known one in the wrong case.
    for (const char* raw : {"", "garmin", "Strava"}) {
        EXPECT_TRUE(DeskIntegrationLogic::title(QString::fromLatin1(raw)).isEmpty()) << raw;
        EXPECT_TRUE(DeskIntegrationLogic::logoAsset(QString::fromLatin1(raw)).isEmpty()) << raw;
        EXPECT_TRUE(DeskIntegrationLogic::pitch(QString::fromLatin1(raw)).isEmpty()) << raw;
    }
}

TEST(DeskIntegrationLogic, TheHeaderSaysWhetherTheServiceIsConnected)
{
    using S = IntegrationConnectionStatus;
    struct Case {
        S status;
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {S::loading, "loading", "Checking connection"},
        {S::connected, "connected", "Connected"},
        {S::notConnected, "notConnected", "Not connected"},
        {S::reconnectRequired, "reconnectRequired", "Not connected"},
        {S::velmoraRequired, "velmoraRequired", "Not connected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeskIntegrationLogic::statusName(c.status), QString::fromLatin1(c.name));
        // The flag has three values for five statuses: unknown for loading, true for connected and
        // false for the other three. That is why reconnectRequired is labelled "Not connected"
        // while its name still tells it apart.
        const QVariant flag = DeskIntegrationLogic::connectionFlag(c.status);
        EXPECT_EQ(DeskIntegrationLogic::connectionLabel(flag), QString::fromLatin1(c.label)) << c.name;
    }
    EXPECT_EQ(DeskIntegrationLogic::connectionLabel(QVariant::fromValue(nullptr)), QStringLiteral("Checking connection"));
    EXPECT_EQ(DeskIntegrationLogic::errorLabel(QStringLiteral("Upload failed")), QStringLiteral("Error: Upload failed"));
}

} // namespace
} // namespace tarvik
