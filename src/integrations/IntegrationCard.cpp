/*
 * Builds the integrations pane's cards from two sources: a plain flag for Intervals.icu and the
 * account's snapshot for the other services. The snapshot decides both whether TrainingPeaks
 * appears and what flag a card carries, so a missing snapshot hides the one and leaves the others
 * undecided.
 */
#include "IntegrationCard.h"

#include "integrations/IntegrationState.h"

#include <algorithm>
#include <string>

namespace tarvik {

std::vector<IntegrationCard> IntegrationCard::cards(bool signedOut, const std::optional<VelmoraIntegrationSnapshot>& snapshot,
                                                    bool intervalsConnected)
{
    std::vector<IntegrationCard> list;
    for (const auto kind : allIntegrations()) {
        if (kind == RideIntegration::intervals)
            list.push_back({kind, intervalsConnected});
        else if (kind != RideIntegration::trainingPeaks || listsTrainingPeaks(snapshot))
            list.push_back({kind, connectedFlag(signedOut, snapshot, kind)});
    }
    return list;
}

std::optional<bool> IntegrationCard::connectedFlag(bool signedOut, const std::optional<VelmoraIntegrationSnapshot>& snapshot,
                                                   RideIntegration kind)
{
    // Signed out is tested before the snapshot, so a snapshot still held from a session cannot
    // show a service as connected.
    if (signedOut)
        return false;
    if (!snapshot)
        return std::nullopt;
    // A record that needs a reconnect gives false here, the same as no record.
    return integrationState(*snapshot, kind) == IntegrationState::connected;
}

bool IntegrationCard::listsTrainingPeaks(const std::optional<VelmoraIntegrationSnapshot>& snapshot)
{
    if (!snapshot)
        return false;
    const std::string peaks = *provider(RideIntegration::trainingPeaks);
    if (snapshot->catalog && std::find(snapshot->catalog->begin(), snapshot->catalog->end(), peaks) != snapshot->catalog->end())
        return true;
    // Even when the catalog leaves TrainingPeaks out, an existing link keeps its card, including
    // one that must be reconnected.
    return std::any_of(snapshot->connections.begin(), snapshot->connections.end(), [&](const VelmoraIntegrationConnection& c) {
        return c.provider == peaks && (c.status == "connected" || c.status == "reconnect_required");
    });
}

} // namespace tarvik
