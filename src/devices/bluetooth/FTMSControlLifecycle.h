#pragma once

#include "devices/ControlCommandTrace.h"
#include "devices/bluetooth/FTMSControlSession.h"
#include "foundation/Data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarvik {

// Ownership of FTMS control: requests it, becomes ready, releases it, takes it back after a loss
// and replays what the rider was doing, and holds commands that arrive while control is not held.
// Every operation returns the bytes, if any, to write to the control point and records them in
// the trace as sent; throwing operations throw TrainerServiceError.
//
// Time-outs: the owner arms one timer per write (commandTimeout seconds on its Scheduler, the
// ScheduledWork replaced at every write) and calls timedOut() when it fires.
class FTMSControlLifecycle {
public:
    enum class State { acquiring, ready, releasing, released };

    struct Command {
        enum class Kind { target, simulation, pause, resume };
        Kind kind = Kind::target;
        int watts = 0;         // target
        double fraction = 0.0; // simulation

        static Command target(int watts) { return {Kind::target, watts, 0.0}; }
        static Command simulation(double grade) { return {Kind::simulation, 0, grade}; }
        static Command pause() { return {Kind::pause, 0, 0.0}; }
        static Command resume() { return {Kind::resume, 0, 0.0}; }
        bool operator==(const Command& other) const;
    };

    static constexpr double commandTimeout = 5.0;
    static constexpr int maximumReacquisitions = 3;

    // A released lifecycle with an empty session; `trace` should be on the ftms link.
    explicit FTMSControlLifecycle(ControlCommandTrace trace);

    State state = State::released;
    FTMSControlSession session;
    std::vector<Command> deferred; // requests made while control was not held, in arrival order
    int reacquisitions = 0;        // since the last begin()
    ControlCommandTrace trace;

    // The control point's indications are on: start from scratch (capabilities and trace kept).
    Data begin();
    // A control point indication.
    std::optional<Data> receive(std::span<const std::uint8_t> indication);
    // A Fitness Machine Status notification; only FF (control permission lost) is acted on.
    std::optional<Data> status(std::span<const std::uint8_t> value);

    std::optional<Data> setTarget(int watts);
    std::optional<Data> setSimulation(double grade);
    std::optional<Data> pause();
    std::optional<Data> resume();
    std::optional<Data> end();

    // The owner's command timer fired: the trace logs the time-out, the session decides what to
    // write again (recorded as sent). Throws controlUnavailable on the second time-out in a row.
    std::optional<Data> timedOut();

private:
    // Applies a command as the ready state does; defers it (acquiring control when released) otherwise.
    std::optional<Data> request(const Command& command);
    std::optional<Data> apply(const Command& command);
    std::optional<Data> acquire();
    std::vector<Command> replay() const;
    void controlLost();
    std::optional<Data> sent(std::optional<Data> bytes);
};

} // namespace tarvik
