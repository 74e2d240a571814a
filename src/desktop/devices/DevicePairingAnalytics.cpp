/*
 * Reduces the outcome of a pairing to a short code and a small list of event properties. The code
 * comes from the error's type first and from phrases in the message after that.
 */
#include "desktop/devices/DevicePairingAnalytics.h"

#include "devices/RideAnalyticsFamily.h"
#include "devices/TrainerServiceError.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarvik {

namespace {

std::string lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which
    // non-ASCII bytes can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string DevicePairingAnalytics::pairingFailureCode(const std::exception* error, const std::optional<std::string>& message)
{
    const std::string text = message ? lower(*message) : std::string();
    // A null error or one of another type gives null here, which leaves the decision to the
    // message.
    const auto* serviceError = dynamic_cast<const TrainerServiceError*>(error);
    const bool denied = serviceError && serviceError->kind == TrainerServiceError::Kind::bluetoothDenied;
    const bool unavailable = serviceError && serviceError->kind == TrainerServiceError::Kind::bluetoothUnavailable;
    // Denied access is recognised by the error type only; the message prefix alone yields
    // "bluetooth_off".
    if (denied || unavailable || text.starts_with("bluetooth is unavailable"))
        return denied ? "unauthorized" : "bluetooth_off";
    if (text.find("within 15 seconds") != std::string::npos)
        return "connect_timeout";
    // The words are lower case because the text was lowered above, so "FTMS" matches too.
    for (const char* word : {"ftms", "fe-c", "saris"}) {
        if (text.find(word) != std::string::npos)
            return "no_ftms";
    }
    return "other";
}

DevicePairingAnalytics::Properties DevicePairingAnalytics::trainerPairedProperties(const std::string& name,
                                                                                   const std::optional<std::string>& failure)
{
    Properties properties {{"family", RideAnalyticsFamily::trainerFamily(name)}, {"ok", !failure.has_value()}};
    if (failure) {
        // Must list the codes pairingFailureCode returns; any other text is sent as "other", which
        // keeps free text out of the event.
        constexpr std::array<const char*, 5> codes {"unauthorized", "bluetooth_off", "connect_timeout", "no_ftms", "other"};
        const bool known = std::find(codes.begin(), codes.end(), *failure) != codes.end();
        properties.emplace_back("code", known ? *failure : std::string("other"));
    }
    return properties;
}

} // namespace tarvik
