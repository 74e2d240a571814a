/*
 * Schedules two separate waits when the model is built, one for the spinner and one for the stage
 * text, each of which sets its flag and signals once. Moving the stage changes the text but
 * restarts neither wait.
 */
#include "ride/start/RideWorldLoadingModel.h"

namespace tarvik {

RideWorldLoadingModel::RideWorldLoadingModel(Scheduler& scheduler, QObject* parent)
    : RideWorldLoadingModel(scheduler, Stage::course, parent)
{
}

RideWorldLoadingModel::RideWorldLoadingModel(Scheduler& scheduler, Stage stage, QObject* parent)
    : QObject(parent), current(stage)
{
    wait = scheduler.after(progressDelay, [this] {
        shows = true;
        emit showsProgressChanged();
    });
    stageWait = scheduler.after(stageDelay, [this] {
        showsWhat = true;
        emit showsStageChanged();
    });
}

void RideWorldLoadingModel::setStage(Stage stage)
{
    // Setting the same stage again emits nothing, so bindings are not refreshed needlessly.
    if (stage == current)
        return;
    current = stage;
    emit stageChanged();
}

QString RideWorldLoadingModel::text(Stage stage)
{
    // The enum counts from 0: world is 1, shown as step 2 of 3.
    const int step = static_cast<int>(stage) + 1;
    QString what;
    switch (stage) {
    case Stage::course: what = QStringLiteral("Reading the course"); break;
    case Stage::world: what = QStringLiteral("Building the ground and the roads"); break;
    case Stage::firstFrame: what = QStringLiteral("Drawing the first frame"); break;
    }
    return QStringLiteral("%1 (%2 of %3)").arg(what).arg(step).arg(stages);
}

} // namespace tarvik
