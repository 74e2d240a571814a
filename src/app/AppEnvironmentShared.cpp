#include "app/AppEnvironmentShared.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/ant/ANTPlusTrainerService.h"
#include "devices/ant/CombinedTrainerService.h"
#include "storage/CachedSecureStringStore.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "devices/ant/usb/ANTUSBStickTransport.h"
#include "devices/bluetooth/BluetoothTrainerLink.h"
#include "devices/bluetooth/live/QtBluetoothTransport.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/DiagnosticsMonitor.h"
#include "diagnostics/live/RideAnalytics.h"
#include "diagnostics/SupportLog.h"
#include "foundation/qt/LiveScheduler.h"

#include <QLoggingCategory>

namespace tarvik {

namespace {

bool demoRequested = false;

Q_LOGGING_CATEGORY(devicesLog, "tarvik.devices")

SupportLog::Area area(std::string_view name)
{
    if (name == "bluetooth")
        return SupportLog::Area::bluetooth;
    if (name == "sensor")
        return SupportLog::Area::sensor;
    if (name == "controller")
        return SupportLog::Area::controller;
    return SupportLog::Area::trainer;
}

} // namespace

void AppEnvironmentShared::setDemoDevicesRequested(bool requested)
{
    demoRequested = requested;
}

std::shared_ptr<AppEnvironmentShared> AppEnvironmentShared::live()
{
    static const auto shared = [] {
        auto made = std::make_shared<AppEnvironmentShared>();
        made->demoDevices = demoRequested;
        made->scheduler = std::make_shared<LiveScheduler>();
        Scheduler& scheduler = *made->scheduler;
        made->settings = UserDefaultsKeyValueStore::standard();
        made->rememberedDevices = std::make_shared<LocalRememberedDevicesRepository>(made->settings);

        auto stick = std::make_shared<ANTUSBStickTransport>(scheduler);
        const auto now = [&scheduler] { return scheduler.now(); };
        const auto log = [](std::string_view name, const std::string& line) { SupportLog::shared().note(area(name), line); };
        // Trainer events go through the usage-analytics gate, which drops them without consent.
        const auto usage = [](const std::string& event, const std::map<std::string, std::string>& properties) {
            RideAnalytics::shared()->track(event, UsageAnalytics::Properties(properties.begin(), properties.end()));
        };
        made->antPlus = std::make_shared<ANTPlusTrainerService>(stick, ANTPlusTrainerService::bundledNetworkKey(),
                                                                scheduler, now, log, usage);
        auto bluetooth = std::make_shared<BluetoothTrainerLink>(std::make_shared<QtBluetoothTransport>(scheduler, log),
                                                                scheduler, now, log, usage,
                                                                AppInfo::version(Bundle::main()));
        made->combined = std::make_shared<CombinedTrainerService>(bluetooth, made->antPlus, now);
        // Signal problems of the combined service go to the support log for the whole run.
        DiagnosticsMonitor::start(made->combined, made->combined, scheduler);
        made->trainerService = std::make_shared<DemoDeviceTrainerService>(made->combined, made->settings,
                                                                          *made->rememberedDevices, scheduler);
        // The demo service reports its own devices and the physical ones: a demo heart-rate
        // strap the ride reads is connected in the diagnostics too.
        made->connectedDevices = made->trainerService;
        if (demoRequested) {
            try {
                made->trainerService->setDemoEnabled(true);
                // A run that asks for demo devices can ride at once: with no trainer chosen yet,
                // the demo trainer becomes the rider's trainer.
                if (!made->rememberedDevices->active(DeviceType::trainer)) {
                    const DiscoveredDevice demo = DemoDeviceTrainerService::demoDevices().front();
                    made->rememberedDevices->rememberDetected(demo.id, demo.name, {DeviceType::trainer});
                }
            } catch (const Error& error) {
                qCWarning(devicesLog) << "demo devices could not be switched on:" << error.description().c_str();
            }
        }
        // Over the unscoped keychain store, so all riders share one identifier.
        made->installIdentity = InstallIdentity {CachedSecureStringStore::keychain()};
        return made;
    }();
    return shared;
}

} // namespace tarvik
