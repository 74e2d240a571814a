#include "app/RiderAccounts.h"

namespace tarvik {

void RiderAccounts::endArrival(const std::string& id)
{
    // A late callback of an older arrival must not end the one playing now.
    if (arrivingRider != id)
        return;
    setArriving(std::nullopt, false);
}

} // namespace tarvik
