/*
 * Brings the trainer to the wanted mode by handing out writes and judging what comes back. The
 * owner asks next() for a mode, reports the outcome through written() and passes notifications to
 * received(); neither of these starts a write, they leave flags that a later next() acts on. The
 * owner must clear `coolingDown` in between, or next() yields nothing. Verdicts concern the last
 * sent mode only while it is still the desired one.
 */
#include "devices/bluetooth/SarisControl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace tarvik {

namespace {

std::string hex(unsigned value)
{
    char buffer[8];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    // to_chars writes no terminating zero, so the string is built from the end pointer.
    return std::string(buffer, end);
}

// Low byte first: 34 12 gives 0x1234. The caller makes sure that at + 1 is within the span.
std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

std::optional<SarisControl::Echo> SarisControl::Echo::parse(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 10 || bytes[2] != 0x00 || bytes[3] != 0x10)
        return std::nullopt;
    // The parameters are signed: 38 FF is 0xFF38, read as -200.
    return Echo {u16(bytes, 0), bytes[4], static_cast<std::int16_t>(u16(bytes, 5)), static_cast<std::int16_t>(u16(bytes, 7)), bytes[9]};
}

std::string SarisControl::Echo::logLine() const
{
    return "resp=0x" + hex(responseCode) + " mode=" + modeName(mode) + " " + std::to_string(parameter1) + " " + std::to_string(parameter2) + " status=" + statusName(status);
}

std::string SarisControl::modeName(std::uint8_t mode)
{
    constexpr std::array<std::string_view, 6> names {"headless", "power", "slope", "power_range", "warm_up", "roll_down"};
    return mode < names.size() ? std::string(names[mode]) : "0x" + hex(mode);
}

std::string SarisControl::statusName(std::uint8_t status)
{
    constexpr std::array<std::string_view, 7> names {"ok", "speed_up", "speed_down", "roll_down_init", "roll_down", "roll_down_passed", "roll_down_failed"};
    return status < names.size() ? std::string(names[status]) : "0x" + hex(status);
}

SarisControl::Mode SarisControl::desired() const
{
    // Tested before `paused`, so pausing without a target stays headless.
    if (!target)
        return Mode::headless();
    if (paused)
        return Mode::power(0);
    return Mode::power(*target);
}

std::optional<SarisControl::Mode> SarisControl::next()
{
    if (coolingDown)
        return std::nullopt;
    const Mode mode = desired();
    // A mode that differs from the last one sent starts a new count; the same mode goes out again
    // only after a failure, up to the limit.
    if (!sent || mode != *sent) {
        attempts = 1;
    } else {
        const bool retry = writeFailed || echoMismatch;
        if (!retry || attempts >= maximumWrites)
            return std::nullopt;
        attempts += 1;
    }
    sent = mode;
    writeInFlight = true;
    coolingDown = true;
    // Clears what was learned about the previous write, so that its outcome can't be taken for
    // that of this one.
    confirmedDuringWrite = false;
    writeFailed = false;
    echoMismatch = false;
    gaveUp = false;
    return mode;
}

SarisControl::WriteVerdict SarisControl::written(bool ok)
{
    writeInFlight = false;
    if (ok) {
        // The echo overtook the write result; only now, with the write known to have succeeded, is
        // the mode settled.
        if (confirmedDuringWrite) {
            attempts = 0;
            gaveUp = false;
        }
        confirmedDuringWrite = false;
        return WriteVerdict::nothing;
    }
    confirmedDuringWrite = false;
    // The target or pause changed meanwhile, so next() will send the new mode and a retry of the
    // old one would be pointless.
    if (!sent || desired() != *sent)
        return WriteVerdict::stale;
    if (gaveUp)
        return WriteVerdict::givenUp;
    // next() already counted this write, so the third failure in a row ends here.
    if (attempts >= maximumWrites) {
        gaveUp = true;
        return WriteVerdict::givenUp;
    }
    writeFailed = true;
    return WriteVerdict::retry;
}

SarisControl::Received SarisControl::received(const Echo& newEcho)
{
    Received result;
    result.changed = !echo || *echo != newEcho;
    echo = newEcho;
    if (!sent || desired() != *sent)
        return result;
    // Only the mode code is compared, not the watts in the parameters.
    if (newEcho.mode == sent->code()) {
        echoMismatch = false;
        // A failed write stays due for a retry despite the matching echo, so the count is not
        // reset.
        if (writeFailed)
            return result;
        if (writeInFlight) {
            confirmedDuringWrite = true;
        } else {
            attempts = 0;
            gaveUp = false;
        }
        return result;
    }
    // Giving up was already reported; further mismatches stay silent until a new mode is sent.
    if (gaveUp)
        return result;
    if (attempts >= maximumWrites) {
        gaveUp = true;
        result.verdict = EchoVerdict::givenUp;
        return result;
    }
    echoMismatch = true;
    result.verdict = EchoVerdict::retry;
    return result;
}

Data SarisControl::command(const Mode& mode)
{
    // The clamp keeps the value within two bytes, the low one first: 250 becomes FA 00 and 40000
    // becomes FF 7F.
    const int watts = mode.kind == Mode::Kind::power ? std::clamp(mode.watts, 0, maximumWatts) : 0;
    return {0x00, 0x10, mode.code(), static_cast<std::uint8_t>(watts & 0xFF), static_cast<std::uint8_t>(watts >> 8), 0, 0, 0, 0, 0};
}

} // namespace tarvik
