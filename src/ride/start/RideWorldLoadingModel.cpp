#include "ride/start/RideWorldLoadingModel.h"

namespace tarvik {

RideWorldLoadingModel::RideWorldLoadingModel(Scheduler& scheduler, QObject* parent) : QObject(parent)
{
    wait = scheduler.after(progressDelay, [this] {
        shows = true;
        emit showsProgressChanged();
    });
}

} // namespace tarvik
