/*
 * Builds the devices page's model and live readings from the services of an app model, or from
 * services passed straight to use(). Both are null until use() has run, and modelChanged then
 * announces them together.
 */
#include "DevicesPageLogic.h"

#include "app/AppModel.h"

#include <variant>

namespace tarvik {

DevicesPageLogic::DevicesPageLogic(QObject* parent) : QObject(parent) {}

DevicesPageLogic::~DevicesPageLogic() = default;

void DevicesPageLogic::setAppModelObject(QObject* value)
{
    // Only the first AppModel is taken; null, another type or a later model is ignored.
    auto* model = qobject_cast<AppModel*>(value);
    if (app || !model)
        return;
    app = value;
    const AppEnvironment& environment = model->environment();
    if (environment.rememberedDevices && environment.trainer)
        use(environment.rememberedDevices, environment.trainer, model->scheduler(), environment.analytics);
}

void DevicesPageLogic::use(std::shared_ptr<LocalRememberedDevicesRepository> repository,
                           std::shared_ptr<TrainerService> trainer, Scheduler& scheduler,
                           std::shared_ptr<UsageAnalytics> analytics)
{
    readings = DeskLiveReadings::shared(trainer, scheduler);
    // Asked at the moment of each event: the rider may switch usage data on or off meanwhile.
    auto send = [analytics = std::move(analytics)](const std::string& event, const DevicePairingAnalytics::Properties& properties) {
        if (!analytics || !analytics->started() || !analytics->enabled())
            return;
        UsageAnalytics::Properties usage;
        // The two property lists are different types, so each value is unpacked from its variant
        // and added under its key.
        for (const auto& [key, value] : properties)
            std::visit([&usage, &key](const auto& held) { usage.emplace_back(key, held); }, value);
        analytics->track(event, usage);
    };
    // This moves `trainer` away, so the readings above have to be fetched first.
    devices = std::make_unique<DevicesViewModel>(std::move(repository), std::move(trainer), scheduler, std::move(send));
    emit modelChanged();
}

} // namespace tarvik
