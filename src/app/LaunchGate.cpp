#include "app/LaunchGate.h"

#include "foundation/qt/WaitAtMost.h"

namespace tarvik {

LaunchGate::LaunchGate(std::shared_ptr<AppModel> model, std::optional<TaskHandle<>> sync, Scheduler& scheduler)
    : connections(TaskHandle<>::start([model]() -> QCoro::Task<> { co_await model->loadConnections(); })),
      scheduler(&scheduler)
{
    if (model->expectsTrainingPeaks())
        trainingPeaksSync = std::move(sync);
}

QCoro::Task<> LaunchGate::wait() const
{
    // Copied before the first suspension: the gate itself may be gone while this waits.
    Scheduler& clock = *scheduler;
    const TaskHandle<> connectionsTask = connections;
    const std::optional<TaskHandle<>> syncTask = trainingPeaksSync;

    // Both waits start before either is awaited, so the limits run side by side.
    auto connectionsWait = waitAtMost(connectionsTask, connectionsLimit, clock);
    std::optional<QCoro::Task<bool>> syncWait;
    if (syncTask)
        syncWait.emplace(waitAtMost(*syncTask, trainingPeaksLimit, clock));

    [[maybe_unused]] const bool connectionsDone = co_await std::move(connectionsWait);
    if (syncWait) {
        [[maybe_unused]] const bool syncDone = co_await std::move(*syncWait);
    }
}

} // namespace tarvik
