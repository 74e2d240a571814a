/*
 * Builds, words and compares the errors of trainer services. The opcode and result matter only for
 * a rejected command, so both the text and the comparison look at them for that kind alone.
 */
#include "devices/TrainerServiceError.h"

#include "foundation/TextFormat.h"

namespace tarvik {

TrainerServiceError TrainerServiceError::commandRejected(std::uint8_t opcode, std::uint8_t result)
{
    TrainerServiceError error(Kind::commandRejected);
    error.opcode = opcode;
    error.result = result;
    return error;
}

std::string TrainerServiceError::description() const
{
    switch (kind) {
    case Kind::commandRejected:
        // The casts give formatText the unsigned values that %u expects.
        return formatText("The trainer rejected command %u (result %u). Close other trainer apps, then reconnect.",
                          static_cast<unsigned>(opcode), static_cast<unsigned>(result));
    case Kind::bluetoothUnavailable: return "Bluetooth is unavailable. Turn it on and try again.";
    case Kind::bluetoothDenied: return "Bluetooth is unavailable. Check Bluetooth access in Settings, then try again.";
    case Kind::unknownDevice: return "The selected trainer is no longer available.";
    case Kind::controlUnavailable: return "Trainer control is unavailable. Reconnect and try again.";
    case Kind::controlTaken: return "Another app keeps taking control of the trainer. Close it, then reconnect.";
    }
    // Reached only if `kind` holds no listed value; without a default case, compilers can warn
    // when a new kind lacks a text.
    return {};
}

bool TrainerServiceError::operator==(const TrainerServiceError& other) const
{
    if (kind != other.kind)
        return false;
    // For other kinds the payload is ignored, even if someone has written to the public fields.
    return kind != Kind::commandRejected || (opcode == other.opcode && result == other.result);
}

} // namespace tarvik
