#include "app/LaunchGate.h"

#include "app/AppModel.h"
#include "foundation/qt/WaitAtMost.h"

namespace tarvik {

LaunchGate::LaunchGate(std::shared_ptr<AppModel> model, std::optional<TaskHandle<>> sync, Scheduler& scheduler)
    : LaunchGate([model]() -> QCoro::Task<> { co_await model->loadConnections(); }, model->expectsTrainingPeaks(),
                 std::move(sync), scheduler)
{
}

LaunchGate::LaunchGate(std::function<QCoro::Task<>()> loadConnections, bool expectsTrainingPeaks,
                       std::optional<TaskHandle<>> sync, Scheduler& scheduler)
    : connections(TaskHandle<>::start(std::move(loadConnections))), scheduler(&scheduler)
{
    if (expectsTrainingPeaks)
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
