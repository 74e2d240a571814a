#include "DevicesPageLogic.h"

#include "app/AppModel.h"

namespace tarvik {

DevicesPageLogic::DevicesPageLogic(QObject* parent) : QObject(parent) {}

DevicesPageLogic::~DevicesPageLogic() = default;

void DevicesPageLogic::setAppModelObject(QObject* value)
{
    auto* model = qobject_cast<AppModel*>(value);
    if (app || !model)
        return;
    app = value;
    const AppEnvironment& environment = model->environment();
    if (environment.rememberedDevices && environment.trainer)
        use(environment.rememberedDevices, environment.trainer, model->scheduler());
}

void DevicesPageLogic::use(std::shared_ptr<LocalRememberedDevicesRepository> repository,
                           std::shared_ptr<TrainerService> trainer, Scheduler& scheduler)
{
    readings = DeskLiveReadings::shared(trainer, scheduler);
    // No usage-analytics client runs in this build, so "trainer_paired" has nowhere to go.
    devices = std::make_unique<DevicesViewModel>(std::move(repository), std::move(trainer), scheduler);
    emit modelChanged();
}

} // namespace tarvik
