#pragma once

#include "devices/bluetooth/FTMSCapabilities.h"
#include "foundation/Data.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tarvik {

// The command and response engine of the Fitness Machine Control Point: one command in flight,
// the newest target wins, pause by unloading the trainer, end by stop and reset. Never touches
// Bluetooth: every operation returns the bytes, if any, the owner must write (with response);
// the owner feeds back the indications and calls timedOut() when its command timer fires.
// Throwing operations throw TrainerServiceError.
class FTMSControlSession {
public:
    struct Mode {
        enum class Kind { power, grade };
        Kind kind = Kind::power;
        int watts = 0;         // power
        double fraction = 0.0; // grade: 0.05 is a 5 % climb

        static Mode power(int watts) { return {Kind::power, watts, 0.0}; }
        static Mode grade(double fraction) { return {Kind::grade, 0, fraction}; }
        bool operator==(const Mode& other) const;
    };

    enum class State { running, paused, ended };

    // Opcodes of the control point and the response code.
    static constexpr std::uint8_t requestControlOpcode = 0x00;
    static constexpr std::uint8_t resetOpcode = 0x01;
    static constexpr std::uint8_t setTargetPowerOpcode = 0x05;
    static constexpr std::uint8_t startOrResumeOpcode = 0x07;
    static constexpr std::uint8_t stopOrPauseOpcode = 0x08;
    static constexpr std::uint8_t setSimulationOpcode = 0x11;
    static constexpr std::uint8_t responseCode = 0x80;
    static constexpr std::uint8_t controlNotPermitted = 5;

    std::optional<Data> pending; // written and not yet answered
    bool isReady = false;        // control granted and the machine started
    bool isReleased = false;     // a reset was acknowledged
    FTMSCapabilities capabilities;
    std::optional<Mode> lastMode;
    std::optional<Mode> queuedMode; // waits for the control point; a newer target replaces it
    State desired = State::running;
    State actual = State::running;
    bool unloaded = false;     // the unload command is the latest target power
    bool pauseRefused = false; // kept when control is taken back
    bool timedOutOnce = false;

    // Starts a session: Request Control. Capabilities and pauseRefused survive.
    Data begin();
    // A control point indication. Throws commandRejected for a refusal that cannot be tolerated
    // (the session is reset first).
    std::optional<Data> receive(std::span<const std::uint8_t> indication);
    // The owner's command timer fired: the pending command is written again (a queued target
    // replacing a pending target). A second time-out in a row resets the session and throws
    // controlUnavailable.
    std::optional<Data> timedOut();

    // Chooses the next command after a state change; it becomes pending.
    std::optional<Data> nextCommand();
    Data command(const Mode& mode) const;
    static Data simulationCommand(double grade);
    // Set Target Power at the unload wattage: the range's lower bound (at least 0), else 0 W.
    Data unloadCommand() const;

private:
    void reset();
};

} // namespace tarvik
