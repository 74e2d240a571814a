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
    // By the pair, not a structured binding: clang 14 cannot capture one.
    for (const auto& property : properties)
        std::visit([&usage, &key = property.first](const auto& held) { usage.emplace_back(key, held); }, property.second);
    analytics->track(event, usage);
}

} // namespace tarvik
