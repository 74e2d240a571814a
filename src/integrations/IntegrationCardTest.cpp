// The integrations pane's cards without a view: which services are listed in which order, and
// each card's connection flag for the states of the account's connections.
#include "IntegrationCard.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The catalog defaults to none, meaning the backend sent no list of offers, which differs from an
// empty list.
VelmoraIntegrationSnapshot snapshotOf(std::vector<VelmoraIntegrationConnection> connections,
                                      std::optional<std::vector<std::string>> catalog = std::nullopt)
{
    return VelmoraIntegrationSnapshot {std::move(connections), std::move(catalog)};
}

// Covers the two decisions the cards are built from, each called directly.
TEST(IntegrationCardTest, CardFlagsAndTheTrainingPeaksListing)
{
    using K = RideIntegration;
    // One working and one broken link; TrainingPeaks has no record at all.
    const auto connected = snapshotOf({{"strava", "connected", std::nullopt}, {"discord", "reconnect_required", std::nullopt}});
    // Signed out wins over the "connected" record in the same snapshot.
    EXPECT_EQ(IntegrationCard::connectedFlag(true, connected, K::strava), false);
    EXPECT_EQ(IntegrationCard::connectedFlag(false, std::nullopt, K::strava), std::nullopt);
    EXPECT_EQ(IntegrationCard::connectedFlag(false, connected, K::strava), true);
    EXPECT_EQ(IntegrationCard::connectedFlag(false, connected, K::discord), false);
    // With a loaded snapshot a missing record means false, not none: there is nothing left to wait
    // for.
    EXPECT_EQ(IntegrationCard::connectedFlag(false, connected, K::trainingPeaks), false);

    struct Case {
        const char* name;
        std::optional<VelmoraIntegrationSnapshot> snapshot;
        bool listed;
    };
    // The first three cases depend on the catalog alone, the last three on a record alone, so each
    // route to a listing is proved by itself. "pending" shows that a record's mere existence is
    // not enough.
    const Case cases[] = {
        {"not loaded", std::nullopt, false},
        {"offered", snapshotOf({}, std::vector<std::string> {"strava", "trainingpeaks"}), true},
        {"not offered", snapshotOf({}, std::vector<std::string> {"strava"}), false},
        {"connected", snapshotOf({{"trainingpeaks", "connected", std::nullopt}}), true},
        {"reconnect", snapshotOf({{"trainingpeaks", "reconnect_required", std::nullopt}}), true},
        {"other state", snapshotOf({{"trainingpeaks", "pending", std::nullopt}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegrationCard::listsTrainingPeaks(c.snapshot), c.listed) << c.name;
}

// Checks the assembled list with TrainingPeaks offered, then without a snapshot, then signed out.
TEST(IntegrationCardTest, TheCardsListEveryServiceInOrderWithTrainingPeaksOnlyWhereItIsListed)
{
    using K = RideIntegration;
    std::vector<K> all;
    for (const auto& card : IntegrationCard::cards(false, snapshotOf({}, std::vector<std::string> {"trainingpeaks"}), true))
        all.push_back(card.integration);
    // Comparing whole vectors checks the order as well as the members.
    EXPECT_EQ(all, allIntegrations());

    const auto unlisted = IntegrationCard::cards(false, std::nullopt, false);
    // Exactly one card is missing, and the loop below shows which.
    EXPECT_EQ(unlisted.size(), allIntegrations().size() - 1);
    for (const auto& card : unlisted) {
        EXPECT_NE(card.integration, K::trainingPeaks);
        // Intervals.icu's own model knows its flag; the others wait for the snapshot.
        EXPECT_EQ(card.isConnected, card.integration == K::intervals ? std::optional<bool>(false) : std::nullopt);
    }
    // Signed out, Intervals.icu keeps the true passed in while the others must hold false; an
    // empty flag would fail, since none never equals a bool.
    for (const auto& card : IntegrationCard::cards(true, std::nullopt, true))
        EXPECT_EQ(card.isConnected, card.integration == K::intervals) << rawValue(card.integration);
}

} // namespace
} // namespace tarvik
