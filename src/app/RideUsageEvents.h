#pragma once

#include "ride/controller/RideAnalyticsSender.h"

#include <memory>
#include <string>

namespace tarvik {

class UsageAnalytics;

// The ride controller's usage events ("ride_started", "ride_saved", ...) through the rider's
// usage-analytics gate, which sends them only while it runs and the rider opted in.
class RideUsageEvents final : public RideAnalyticsSender {
public:
    explicit RideUsageEvents(std::shared_ptr<UsageAnalytics> analytics) : analytics(std::move(analytics)) {}

    void send(const std::string& event, const Properties& properties) override;

private:
    std::shared_ptr<UsageAnalytics> analytics;
};

} // namespace tarvik
