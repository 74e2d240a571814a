#pragma once

#include "account/VelmoraActivity.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One page of the signed-in account's rides, newest first.
struct RemoteHistoryPage {
    std::string account; // the signed-in user's id
    std::vector<VelmoraActivity> items;
    std::optional<std::string> nextCursor;
};

// What the history cache reads of the account: the ride sync serves it live.
class RemoteRideHistory {
public:
    virtual ~RemoteRideHistory() = default;
    // Pages of 20; fails when signed out or when the backend fails.
    virtual QCoro::Task<RemoteHistoryPage> remoteHistoryPage(std::optional<std::string> cursor) = 0;
    // One activity with its streams; fails when it cannot be had.
    virtual QCoro::Task<VelmoraActivity> remoteActivity(std::string id) = 0;
};

} // namespace tarvik
