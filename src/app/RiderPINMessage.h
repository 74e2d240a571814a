#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The text under the PIN entry.
struct RiderPINMessage {
    RiderPINMessage() = delete;

    // With a lockout: "Too many tries. Wait %lld seconds." with the seconds rounded up (29.2
    // gives 30). Otherwise after a wrong entry "That PIN didn't match.", else nothing.
    static std::optional<std::string> text(std::optional<double> lockout, bool wrong);
};

} // namespace tarvik
