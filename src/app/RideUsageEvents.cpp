#include "app/RideUsageEvents.h"

#include "diagnostics/UsageAnalytics.h"

#include <variant>

namespace tarvik {

void RideUsageEvents::send(const std::string& event, const Properties& properties)
{
    if (!analytics)
        return;
    UsageAnalytics::Properties usage;
    usage.reserve(properties.size());
    for (const auto& [key, value] : properties)
        std::visit([&usage, &key](const auto& held) { usage.emplace_back(key, held); }, value);
    analytics->track(event, usage);
}

} // namespace tarvik
