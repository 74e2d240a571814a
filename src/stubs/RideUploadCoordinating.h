#pragma once

#include <qcoro/qcorotask.h>

namespace tarvik {

// How a retry of pending uploads treats each ride's retry wait: `now` ignores it, `periodic`
// honours it.
enum class RideSendRun { now, periodic };

// An uploader of finished rides to an integration.
class RideUploadCoordinating {
public:
    virtual ~RideUploadCoordinating() = default;
    // Never fails.
    virtual QCoro::Task<> retryPending(RideSendRun run) = 0;
};

} // namespace tarvik
