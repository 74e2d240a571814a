#pragma once

#include "foundation/Error.h"

#include <cstdint>
#include <string>

namespace tarvik {

// The error trainer services throw. Only `commandRejected` carries a payload.
class TrainerServiceError : public Error {
public:
    enum class Kind { commandRejected, bluetoothUnavailable, bluetoothDenied, unknownDevice, controlUnavailable, controlTaken };

    explicit TrainerServiceError(Kind kind) : kind(kind) {}
    static TrainerServiceError commandRejected(std::uint8_t opcode, std::uint8_t result);

    Kind kind;
    std::uint8_t opcode = 0; // commandRejected only
    std::uint8_t result = 0; // commandRejected only

    std::string description() const override;

    // Same case and, for commandRejected, the same opcode and result.
    bool operator==(const TrainerServiceError& other) const;
};

} // namespace tarvik
