#pragma once

#include "devices/ControlCommandTrace.h"
#include "devices/ant/ANTPage.h"
#include "devices/ant/FECPage.h"

#include <optional>
#include <vector>

namespace tarvik {

// The FE-C command queue of one trainer connection: turns ERG targets, grades, pause, resume,
// end and the rider's weights into control pages, one in flight at a time, each sent until it is
// acknowledged or has failed three times. It sends nothing itself: every operation returns the
// page the owner must send now, if any, and the owner reports the transfer's outcome back.
// Shared by the ANT+ trainer service and the FE-C over Bluetooth link.
class FECControl {
public:
    struct Mode {
        enum class Kind { power, grade };
        Kind kind = Kind::power;
        int watts = 0;         // power (ERG)
        double fraction = 0.0; // grade (simulation): 0.05 is a 5 % climb

        static Mode power(int watts) { return {Kind::power, watts, 0.0}; }
        static Mode grade(double fraction) { return {Kind::grade, 0, fraction}; }
        bool operator==(const Mode& other) const;
    };

    struct Rider {
        double riderKG = 0;
        double bikeKG = 0;
        bool operator==(const Rider&) const = default;
    };

    // The wheel diameter sent with the rider's weights.
    static constexpr double wheelDiameterM = 0.7;

    // `trace` is the support-log trace of this control's commands; it should be on the fec link.
    explicit FECControl(ControlCommandTrace trace);

    std::optional<FECPage::Capabilities> capabilities;
    std::optional<Mode> lastMode;
    bool paused = false;
    std::optional<ANTPage> inFlight;
    int attempts = 0; // sends of the in-flight page, 1 to 3
    std::vector<ANTPage> queue;
    bool windSent = false; // the wind page was queued since the trainer connected
    std::optional<Rider> rider;
    ControlCommandTrace trace;

    // Replaces every queued page of the same page number with `page`, at the end of the queue.
    void enqueue(const ANTPage& page);
    // Replaces queued target power and track resistance pages with the pages of `mode`.
    void enqueueMode(const Mode& mode);
    // Moves the first queued page in flight when nothing is, and returns it.
    std::optional<ANTPage> next();

    // A newly heard trainer: replays weights, asks for capabilities, then the paused or current mode.
    std::optional<ANTPage> connected();
    // Page 54 arrived; re-sends the current grade when the way to send it changed.
    std::optional<ANTPage> received(const FECPage::Capabilities& capabilities);
    // Page 71 arrived; traces refusals and falls back when track resistance is not supported.
    std::optional<ANTPage> received(const FECPage::CommandStatus& status);
    // The in-flight page was acknowledged.
    std::optional<ANTPage> transferCompleted();
    // The in-flight page was not acknowledged (in time): sent again, dropped after the third try.
    std::optional<ANTPage> transferFailed();
    // Control is given up: no mode, no pause, 0 % basic resistance.
    std::optional<ANTPage> end();

    // What the ride asks for, as both owners drive the control.
    std::optional<ANTPage> setErgTarget(int watts);
    std::optional<ANTPage> setSimulation(double grade);
    std::optional<ANTPage> pauseTraining();
    // Only acts while paused; the last mode applies again.
    std::optional<ANTPage> resumeTraining();
    std::optional<ANTPage> configureRider(double riderKG, double bikeKG);

private:
    void removeQueued(std::initializer_list<std::uint8_t> pageNumbers);
    void sendNow(const ANTPage& page);
};

} // namespace tarvik
