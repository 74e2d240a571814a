#pragma once

#include "foundation/Data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarvik {

// The Saris vendor control of one trainer: decides which mode (ERG power or headless) to write to
// the control characteristic, checks each echo against what was sent, retries a mode at most
// three writes in a row and keeps writes apart by a cool-down that the owner times. Never talks
// to the trainer itself.
class SarisControl {
public:
    struct Mode {
        enum class Kind { power,
                          headless };
        Kind kind = Kind::headless;
        int watts = 0; // power only

        static Mode power(int watts) { return {Kind::power, watts}; }
        static Mode headless() { return {Kind::headless, 0}; }
        // The mode code on the wire: 1 power, 0 headless.
        std::uint8_t code() const { return kind == Kind::power ? 1 : 0; }
        bool operator==(const Mode&) const = default;
    };

    // What the trainer notifies back on the control characteristic.
    struct Echo {
        std::uint16_t responseCode = 0;
        std::uint8_t mode = 0;
        std::int16_t parameter1 = 0;
        std::int16_t parameter2 = 0;
        std::uint8_t status = 0;

        // At least 10 bytes with 00 10 at bytes 2-3; nothing otherwise.
        static std::optional<Echo> parse(std::span<const std::uint8_t> bytes);
        // "resp=0x… mode=NAME P1 P2 status=NAME"
        std::string logLine() const;

        bool operator==(const Echo&) const = default;
    };

    enum class WriteVerdict { nothing,
                              stale,
                              retry,
                              givenUp };
    enum class EchoVerdict { nothing,
                             retry,
                             givenUp };

    struct Received {
        bool changed = false; // the echo differs from the one before (or is the first)
        EchoVerdict verdict = EchoVerdict::nothing;
    };

    static constexpr double coolDown = 3.0; // seconds between writes
    static constexpr int maximumWrites = 3; // of the same mode in a row
    static constexpr int maximumWatts = 32767;

    std::optional<int> target; // absent: headless
    bool paused = false;
    std::optional<Mode> sent;
    bool writeInFlight = false;
    bool confirmedDuringWrite = false;
    bool writeFailed = false;
    bool echoMismatch = false;
    bool gaveUp = false;
    int attempts = 0;
    bool coolingDown = false;
    std::optional<Echo> echo;
    int rejectedEchoCount = 0;

    // Headless without a target, 0 W while paused, else the target.
    Mode desired() const;
    // The mode to write now, if any; starts the cool-down.
    std::optional<Mode> next();
    WriteVerdict written(bool ok);
    Received received(const Echo& echo);

    // The 10 command bytes of `mode`.
    static Data command(const Mode& mode);

    // Log names of an echo's mode and status; other values as "0x" and lower-case hex.
    static std::string modeName(std::uint8_t mode);
    static std::string statusName(std::uint8_t status);
};

} // namespace tarvik
