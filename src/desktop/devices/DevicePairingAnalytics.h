#pragma once

#include "foundation/Error.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarvik {

// The "trainer_paired" usage event: the short failure code of a pairing and the event's
// properties. Where the event goes is the sender's business (it drops events unless usage
// analytics runs and the rider opted in).
class DevicePairingAnalytics {
public:
    using Value = std::variant<std::string, bool>;
    using Properties = std::vector<std::pair<std::string, Value>>;
    using Sender = std::function<void(const std::string& event, const Properties& properties)>;

    DevicePairingAnalytics() = delete;

    // "unauthorized", "bluetooth_off", "connect_timeout", "no_ftms" or "other", from the failure
    // (a TrainerServiceError of Bluetooth access or another error) and a message.
    static std::string pairingFailureCode(const std::exception* error, const std::optional<std::string>& message);
    // "family", "ok" and, with a failure only, "code".
    static Properties trainerPairedProperties(const std::string& name, const std::optional<std::string>& failure);
};

} // namespace tarvik
