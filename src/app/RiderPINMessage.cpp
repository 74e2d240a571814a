/*
 * Picks the PIN entry's message, with a lockout taking precedence over a wrong entry.
 */
#include "app/RiderPINMessage.h"

#include "foundation/TextFormat.h"

#include <cmath>

namespace tarvik {

std::optional<std::string> RiderPINMessage::text(std::optional<double> lockout, bool wrong)
{
    // Rounding up before the cast makes 0.2 give 1, not 0.
    if (lockout)
        return formatText("Too many tries. Wait %lld seconds.", static_cast<long long>(std::ceil(*lockout)));
    if (wrong)
        return std::string("That PIN didn't match.");
    return std::nullopt;
}

} // namespace tarvik
