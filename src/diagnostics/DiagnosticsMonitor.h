#pragma once

#include "devices/ConnectedDeviceReporting.h"
#include "devices/TrainerService.h"
#include "diagnostics/SignalWatch.h"
#include "diagnostics/SupportLog.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "foundation/Subscription.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvik {

// Watches the merged trainer and sensor samples for the life of the process and writes the
// signal watch's lines to the support log: ticks every second on the scheduler, samples as they
// arrive. Main thread only, like the trainer service and the scheduler it runs on.
class DiagnosticsMonitor {
public:
    using Note = std::function<void(SupportLog::Area, std::string_view)>;

    // Subscribes and starts ticking at once. `links` may be null. `note` defaults to the
    // process's support log.
    DiagnosticsMonitor(std::shared_ptr<TrainerService> trainer, std::shared_ptr<ConnectedDeviceReporting> links,
                       Scheduler& scheduler, Note note = {});
    DiagnosticsMonitor(const DiagnosticsMonitor&) = delete;
    DiagnosticsMonitor& operator=(const DiagnosticsMonitor&) = delete;

    // Starts the process's one monitor; does nothing when one runs already.
    static void start(std::shared_ptr<TrainerService> trainer, std::shared_ptr<ConnectedDeviceReporting> links,
                      Scheduler& scheduler, Note note = {});
    static DiagnosticsMonitor* running();

    const SignalWatch& watch() const { return signalWatch; }

private:
    void tick();
    void write(const std::vector<std::string>& lines);

    std::shared_ptr<TrainerService> trainer;
    std::shared_ptr<ConnectedDeviceReporting> links;
    Scheduler& scheduler;
    Note note;
    SignalWatch signalWatch;
    Subscription subscription;
    ScheduledWork timer;
};

} // namespace tarvik
