#pragma once

#include "account/VelmoraIntegrationConnection.h"
#include "integrations/RideIntegration.h"

#include <optional>
#include <vector>

namespace tarvik {

// One card of the integrations pane: the service and its connection flag, none while the
// connection is being checked.
struct IntegrationCard {
    RideIntegration integration;
    std::optional<bool> isConnected;

    bool operator==(const IntegrationCard&) const = default;

    // The pane's cards in the page's order: Intervals.icu with the flag of its own connection
    // model, TrainingPeaks only where `listsTrainingPeaks`, every other service by `connectedFlag`.
    static std::vector<IntegrationCard> cards(bool signedOut, const std::optional<VelmoraIntegrationSnapshot>& snapshot,
                                              bool intervalsConnected);
    // A linked service's flag: not connected while signed out, checking while the snapshot is
    // not loaded, else connected only for a "connected" record.
    static std::optional<bool> connectedFlag(bool signedOut, const std::optional<VelmoraIntegrationSnapshot>& snapshot,
                                             RideIntegration kind);
    // Whether TrainingPeaks is listed: a loaded snapshot that offers it or holds a live record.
    static bool listsTrainingPeaks(const std::optional<VelmoraIntegrationSnapshot>& snapshot);
};

} // namespace tarvik
