// The GATT half of the Bluetooth link: protocol choice, characteristic set-up and the routing of
// subscription results, write answers and values.
#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/RideDeviceInfo.h"
#include "foundation/Error.h"
#include "devices/bluetooth/BluetoothIDs.h"
#include "devices/bluetooth/BluetoothMeasurements.h"

#include <algorithm>

namespace tarvik {

namespace {

using IDs = BluetoothIDs;

bool isControllerService(std::string_view uuid)
{
    return uuid == IDs::zwiftController || uuid == IDs::zwiftControllerV2 || uuid == IDs::openBikeControl;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : std::string(separator)) + part;
    return out;
}

} // namespace

bool BluetoothTrainerLink::discoveryFailed(const std::string& id, const std::optional<std::string>& service)
{
    if (!isTrainer(id))
        return false;
    if (!service) {
        failTrainer("Could not read trainer services. Reconnect and try again.", "other");
        return true;
    }
    if (*service == IDs::fitnessMachine) {
        failTrainer("Could not read trainer controls. Reconnect and try again.", "other");
        return true;
    }
    return false;
}

void BluetoothTrainerLink::discovered(const std::string& id, const std::vector<BluetoothService>& services)
{
    std::vector<std::string> uuids;
    for (const auto& service : services)
        uuids.push_back(service.uuid);
    std::sort(uuids.begin(), uuids.end());
    noteInfo(id, {{"services", joined(uuids, ",")}});

    const auto offers = [&](std::string_view uuid) { return std::find(uuids.begin(), uuids.end(), uuid) != uuids.end(); };
    if (isTrainer(id)) {
        if (offers(IDs::fitnessMachine)) {
            fec.reset();
            saris.reset();
        } else if (offers(IDs::fecOverBluetooth)) {
            if (!fec) {
                fec.emplace(trace(ControlCommandTrace::Link::fec));
                write("trainer", logName(id) + " no ftms, using fe-c over ble");
            }
        } else if (offers(IDs::sarisControlService)) {
            if (!saris) {
                saris.emplace();
                write("trainer", logName(id) + " no ftms, using saris control");
            }
        } else {
            write("trainer", logName(id) + " no ftms, services " + joined(uuids, ","));
            failTrainer("This device does not offer FTMS trainer control.", "no_ftms");
            return;
        }
    }

    if (hasRole(id, DeviceType::controller)) {
        const bool usable = std::any_of(services.begin(), services.end(), [](const BluetoothService& s) {
            return isControllerService(s.uuid) && !s.characteristics.empty();
        });
        if (!usable)
            setControllerStatus(id, "Locked to Zwift or unsupported firmware.");
    }

    for (const auto& service : services) {
        const bool goOn = setUp(service, id);
        if (!goOn)
            return;
    }

    const auto information = std::find_if(services.begin(), services.end(),
                                          [](const BluetoothService& s) { return s.uuid == IDs::deviceInformation; });
    if (information == services.end() || infoRead.contains(id))
        return;
    infoRead.insert(id);
    for (const auto& c : information->characteristics) {
        const auto keys = RideDeviceInfo::disKeys();
        const bool wanted = std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return k.characteristic == c.uuid; });
        if (wanted && c.has(BluetoothCharacteristic::read))
            transport->read(c, id);
    }
}

bool BluetoothTrainerLink::setUp(const BluetoothService& service, const std::string& id)
{
    const bool trainer = isTrainer(id);
    if (trainer) {
        if (service.uuid == IDs::fitnessMachine) {
            const auto* point = service.characteristic(IDs::fitnessMachineControlPoint);
            const bool usable = service.characteristic(IDs::indoorBikeData) && point && point->has(BluetoothCharacteristic::write) && point->has(BluetoothCharacteristic::indicate);
            if (!usable) {
                failTrainer("This trainer does not provide the FTMS data and controls needed for ERG workouts.", "no_ftms");
                return false;
            }
        } else if (fec && service.uuid == IDs::fecOverBluetooth && !fecWrite) {
            const auto* receive = service.characteristic(IDs::fecReceive);
            const auto* send = service.characteristic(IDs::fecSend);
            const bool usable = receive && receive->has(BluetoothCharacteristic::notify) && send && (send->has(BluetoothCharacteristic::write) || send->has(BluetoothCharacteristic::writeWithoutResponse));
            if (!usable) {
                failTrainer("This trainer does not provide the FE-C data and controls needed for ERG workouts.", "no_fec");
                return false;
            }
            fecWrite = *send;
            transport->subscribe(*receive, id);
        } else if (saris && service.uuid == IDs::sarisControlService) {
            const bool ok = setUpSaris(service, id);
            if (!ok)
                return false;
        }
    }

    if (hasRole(id, DeviceType::controller))
        setUpController(id, service);

    for (const auto& c : service.characteristics) {
        const std::string_view uuid = c.uuid;
        if (uuid == IDs::heartRateMeasurement || uuid == IDs::cyclingPowerMeasurement || uuid == IDs::cscMeasurement) {
            transport->subscribe(c, id);
            continue;
        }
        if (!trainer)
            continue;
        if (uuid == IDs::indoorBikeData || uuid == IDs::fitnessMachineStatus) {
            transport->subscribe(c, id);
        } else if (uuid == IDs::fitnessMachineFeature || uuid == IDs::supportedPowerRange) {
            transport->read(c, id);
        } else if (uuid == IDs::fitnessMachineControlPoint && !controlPoint) {
            controlPoint = c;
            transport->subscribe(c, id);
        }
    }
    return true;
}

void BluetoothTrainerLink::subscribed(const std::string& id, const std::string& characteristic, bool ok)
{
    if (controllers.contains(id))
        controllerSubscribed(id, characteristic, ok);
    if (!isTrainer(id))
        return;
    if (characteristic == IDs::fecReceive && fec) {
        fecSubscribed(ok);
        return;
    }
    if (characteristic == IDs::sarisControl && saris) {
        if (!ok)
            write("trainer", "saris echo refused, driving without it");
        sarisReady();
        return;
    }
    const bool control = characteristic == IDs::fitnessMachineControlPoint;
    if (!control && characteristic != IDs::indoorBikeData)
        return;
    if (!ok) {
        failTrainer("Could not subscribe to trainer updates. Reconnect and try again.", "other");
        return;
    }
    if (!control)
        bikeNotificationsReady = true;
    else if (controlSession.state != FTMSControlLifecycle::State::ready && !controlSession.session.pending)
        sendControl(controlSession.begin());
    publishReadyIfPossible();
}

void BluetoothTrainerLink::written(const std::string& id, const std::string& characteristic, const std::optional<std::string>& error)
{
    if (!isTrainer(id))
        return;
    if (characteristic == IDs::fecSend)
        fecWritten(error);
    else if (characteristic == IDs::sarisControl)
        sarisWritten(error);
}

void BluetoothTrainerLink::received(const std::string& id, const std::string& characteristic, const std::optional<Data>& value)
{
    const bool trainer = isTrainer(id);
    if (trainer && characteristic == IDs::fitnessMachineControlPoint) {
        controlAnswered(value);
        return;
    }
    if (!value)
        return;
    if (const auto info = RideDeviceInfo::dis(characteristic, *value)) {
        noteInfo(id, *info);
        return;
    }
    if (trainer) {
        if (const auto info = RideDeviceInfo::ftms(characteristic, *value))
            noteInfo(id, *info);
        if (characteristic == IDs::fecReceive) {
            fecReceived(*value);
            return;
        }
        if (characteristic == IDs::sarisControl) {
            sarisReceived(*value);
            return;
        }
        if (characteristic == IDs::fitnessMachineFeature) {
            controlSession.session.capabilities.readFeature(*value);
            return;
        }
        if (characteristic == IDs::supportedPowerRange) {
            controlSession.session.capabilities.read(*value);
            return;
        }
        if (characteristic == IDs::fitnessMachineStatus) {
            std::optional<Data> next;
            try {
                next = controlSession.status(*value);
            } catch (const Error& error) {
                failTrainer(error.description(), "control_taken");
                return;
            }
            if (next)
                sendControl(*next);
            return;
        }
    }
    if (controllers.contains(id)) {
        const bool taken = controllerReceived(id, characteristic, *value);
        if (taken)
            return;
    }
    measurement(id, characteristic, *value);
}

void BluetoothTrainerLink::measurement(const std::string& id, const std::string& characteristic, const Data& value)
{
    const auto held = roles.find(id);
    if (held == roles.end())
        return;
    const auto source = BluetoothMeasurements::source(characteristic, held->second);
    if (!source)
        return;
    if (characteristic == IDs::indoorBikeData) {
        const SensorReading reading = BluetoothMeasurements::indoorBike(value);
        if (reading.powerWatts)
            bikeDataHasPower = true;
        publish(reading, SensorSource::trainer);
    } else if (characteristic == IDs::heartRateMeasurement) {
        publish(BluetoothMeasurements::heartRate(value), SensorSource::sensor);
    } else if (characteristic == IDs::cyclingPowerMeasurement) {
        if (*source == SensorSource::trainer && bikeDataHasPower)
            return;
        auto power = BluetoothMeasurements::cyclingPower(value);
        if (power.crank) {
            if (*source == SensorSource::powerMeter)
                power.reading.cadenceRPM = powerCrank.update(*power.crank);
            else if (saris)
                power.reading.cadenceRPM = trainerCrank.update(*power.crank);
        }
        publish(power.reading, *source);
    } else if (characteristic == IDs::cscMeasurement) {
        const auto data = BluetoothMeasurements::cscCrank(value);
        if (!data)
            return;
        if (const auto cadence = crank.update(*data)) {
            SensorReading reading;
            reading.cadenceRPM = cadence;
            publish(reading, SensorSource::sensor);
        }
    }
}

} // namespace tarvik
