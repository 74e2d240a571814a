#include "stubs/DeskEvent.h"

#include "foundation/TextFormat.h"
#include "ride/analysis/RideClockTime.h"

#include <algorithm>

namespace tarvik {

std::pair<std::vector<DeskEventRider>, int> DeskEventFormat::riders(const DeskEvent& event)
{
    std::vector<DeskEventRider> listed;
    for (const auto& rider : event.riders) {
        if (rider.id == "me")
            listed.push_back(rider);
    }
    for (const auto& rider : event.riders) {
        if (rider.id != "me")
            listed.push_back(rider);
    }
    const int count = static_cast<int>(listed.size());
    return {std::move(listed), event.going ? std::max(count, *event.going) : count};
}

std::string DeskEventFormat::warmUpLine(int warming, int going)
{
    const std::string time = rideClockTime(30);
    if (going < 2)
        return formatText("You'll be moved to the start at %@.", time);
    return formatText("You'll be moved to the start at %1$@. %2$lld of %3$lld warming up.", time,
                      static_cast<long long>(warming), static_cast<long long>(going));
}

} // namespace tarvik
