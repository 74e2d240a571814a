#pragma once

#include <functional>
#include "foundation/Scheduler.h"
#include "foundation/qt/TaskHandle.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tarvik {

class AppModel;

// How long a rider's bootstrap waits for the integration connections (at most 2 s) and for a
// TrainingPeaks sync (at most 8 s) before the first real screen shows. Both limits run side by
// side from about when the gate is made; neither wait cancels the work it waits for, which
// finishes in the background. One gate per bootstrap, main thread only.
struct LaunchGate {
    static constexpr double connectionsLimit = 2.0;
    static constexpr double trainingPeaksLimit = 8.0;

    // Starts loading the model's connections at once. Keeps `trainingPeaksSync` only when the
    // model expects a TrainingPeaks sync; otherwise the sync runs on unwatched. `scheduler` times
    // the limits and must outlive the gate's waits.
    LaunchGate(std::shared_ptr<AppModel> model, std::optional<TaskHandle<>> trainingPeaksSync, Scheduler& scheduler);
    // The same over the model's two answers.
    LaunchGate(std::function<QCoro::Task<>()> loadConnections, bool expectsTrainingPeaks,
               std::optional<TaskHandle<>> trainingPeaksSync, Scheduler& scheduler);

    // Returns when both bounded waits are over; never fails.
    QCoro::Task<> wait() const;

    TaskHandle<> connections;
    std::optional<TaskHandle<>> trainingPeaksSync;
    Scheduler* scheduler;
};

} // namespace tarvik
