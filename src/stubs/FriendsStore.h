#pragma once

#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/Json.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The least of the friends store the account sync uses: the rider's sharing preferences loaded
// from the account ("v1/me/ride-social-preferences"). Replaced by the friends store.
class FriendsStore {
public:
    FriendsStore(std::shared_ptr<VelmoraClient> client, std::shared_ptr<VelmoraRideSync> sync)
        : client(std::move(client)), sync(std::move(sync))
    {
    }

    // Keeps its own failure in `preferencesError`; never fails.
    QCoro::Task<> loadPreferences();

    std::optional<Json> preferences;
    std::optional<std::string> preferencesError;
    int loads = 0;

private:
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<VelmoraRideSync> sync;
};

} // namespace tarvik
