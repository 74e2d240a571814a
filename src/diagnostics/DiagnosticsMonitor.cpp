/*
 * Feeds trainer samples and a tick every second into one SignalWatch and passes the lines it
 * returns to the support log. Both paths end in write, which picks the log area. A single monitor
 * for the process sits in a function-local static, filled by start and read through running, which
 * gives null before that.
 */
#include "diagnostics/DiagnosticsMonitor.h"

#include <utility>

namespace tarvik {

namespace {

std::unique_ptr<DiagnosticsMonitor>& theMonitor()
{
    static std::unique_ptr<DiagnosticsMonitor> monitor;
    return monitor;
}

} // namespace

DiagnosticsMonitor::DiagnosticsMonitor(std::shared_ptr<TrainerService> trainerService,
                                       std::shared_ptr<ConnectedDeviceReporting> linkReport, Scheduler& scheduler, Note writer)
    : trainer(std::move(trainerService)), links(std::move(linkReport)), scheduler(scheduler), note(std::move(writer))
{
    // Set before subscribing, since write calls note for whatever a sample yields and an empty
    // std::function throws.
    if (!note)
        note = [](SupportLog::Area area, std::string_view text) { SupportLog::shared().note(area, text); };
    // The subscription and the timer are members, so they end with the monitor.
    subscription = trainer->samples().subscribe([this](const TrainerSample& sample) {
        write(signalWatch.receive(sample, this->scheduler.now()));
    });
    timer = scheduler.every(1.0, [this] { tick(); });
}

void DiagnosticsMonitor::start(std::shared_ptr<TrainerService> trainer, std::shared_ptr<ConnectedDeviceReporting> links,
                               Scheduler& scheduler, Note note)
{
    auto& monitor = theMonitor();
    // A later call keeps the first monitor and ignores its own arguments.
    if (monitor)
        return;
    monitor = std::make_unique<DiagnosticsMonitor>(std::move(trainer), std::move(links), scheduler, std::move(note));
}

DiagnosticsMonitor* DiagnosticsMonitor::running() { return theMonitor().get(); }

void DiagnosticsMonitor::tick()
{
    const bool linked = trainer->connectionState() == TrainerConnection::connected || (links && !links->connectedDeviceIDs().empty());
    write(signalWatch.tick(scheduler.now(), linked));
}

void DiagnosticsMonitor::write(const std::vector<std::string>& lines)
{
    for (const auto& line : lines) {
        // The marker word only selects the area and is cut off: "tick t+1 p=-" is noted as "t+1
        // p=-".
        if (line.rfind("tick ", 0) == 0)
            note(SupportLog::Area::tick, std::string_view(line).substr(5));
        else
            note(SupportLog::Area::sensor, line);
    }
}

} // namespace tarvik
