// Handlebar controllers in the Bluetooth link: set-up, the Zwift handshake and keep-alive, the
// OpenBikeControl app information, button decoding and the status texts.
#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/bluetooth/BluetoothIDs.h"

#include <algorithm>

namespace tarvik {

namespace {

using IDs = BluetoothIDs;

constexpr const char* connectingText = "Connecting…";

} // namespace

void BluetoothTrainerLink::setUpController(const std::string& id, const BluetoothService& service)
{
    if (service.uuid == IDs::openBikeControl) {
        const auto* buttons = service.characteristic(IDs::openBikeControlChannel1);
        if (!buttons)
            return;
        ControllerLink& controller = controllers[id];
        if (const auto* info = service.characteristic(IDs::openBikeControlChannel3))
            controller.appInfo = *info;
        transport->subscribe(*buttons, id);
        setControllerStatus(id, std::string(connectingText));
        return;
    }
    if (service.uuid != IDs::zwiftController && service.uuid != IDs::zwiftControllerV2)
        return;
    if (const auto found = controllers.find(id); found != controllers.end() && found->second.syncRX)
        return;
    const auto* async = service.characteristic(IDs::zwiftControllerChannel2);
    const auto* syncTX = service.characteristic(IDs::zwiftControllerChannel4);
    const auto* syncRX = service.characteristic(IDs::zwiftControllerChannel3);
    if (!async || !syncTX || !syncRX)
        return;
    controllers[id].syncRX = *syncRX;
    transport->subscribe(*async, id);
    transport->subscribe(*syncTX, id);
    setControllerStatus(id, std::string(connectingText));
}

void BluetoothTrainerLink::writeController(const Data& bytes, const BluetoothCharacteristic& characteristic, const std::string& id)
{
    transport->write(bytes, characteristic, id, !characteristic.has(BluetoothCharacteristic::writeWithoutResponse));
}

void BluetoothTrainerLink::controllerSubscribed(const std::string& id, const std::string& characteristic, bool ok)
{
    const auto found = controllers.find(id);
    if (found == controllers.end())
        return;
    if (!ok) {
        setControllerStatus(id, "Could not subscribe to buttons. Turn it off and on.");
        return;
    }
    ControllerLink& controller = found->second;
    controller.notifying.insert(characteristic);
    if (characteristic == IDs::openBikeControlChannel1) {
        if (controller.appInfo) {
            const auto& info = *controller.appInfo;
            transport->write(OpenBikeControl::appInfo(appVersion), info, id, info.has(BluetoothCharacteristic::write));
        }
        setControllerStatus(id, std::nullopt);
        return;
    }
    const bool both = controller.notifying.contains(std::string(IDs::zwiftControllerChannel2)) && controller.notifying.contains(std::string(IDs::zwiftControllerChannel4));
    if (!both || controller.handshakeSent || !controller.syncRX)
        return;
    controller.handshakeSent = true;
    controller.handshakeTimeout = scheduler.after(handshakeSeconds, [weak = std::weak_ptr(self), id] {
        if (const auto link = weak.lock(); link && (*link)->controllers.contains(id))
            (*link)->setControllerStatus(id, "Not supported yet: no reply to the handshake.");
    });
    const BluetoothCharacteristic syncRX = *controller.syncRX;
    writeController(Data(ZwiftController::rideOn.begin(), ZwiftController::rideOn.end()), syncRX, id);
}

bool BluetoothTrainerLink::controllerReceived(const std::string& id, const std::string& characteristic, const Data& data)
{
    const auto found = controllers.find(id);
    if (found == controllers.end())
        return false;
    ControllerLink& controller = found->second;
    if (characteristic == IDs::openBikeControlChannel1 || characteristic == IDs::zwiftControllerChannel2) {
        const auto inputs = characteristic == IDs::openBikeControlChannel1 ? controller.openBikeControl.decode(data)
                                                                           : controller.zwift.decode(data);
        // Receivers may act on the link; the controller entry is not touched after this.
        for (const auto& input : inputs) {
            if (const auto* shift = input.shiftInput())
                shiftSubject.send(*shift);
            else if (const auto* navigation = input.navigation())
                navigationSubject.send(*navigation);
        }
        return true;
    }
    if (characteristic != IDs::zwiftControllerChannel4)
        return false;
    const auto& rideOn = ZwiftController::rideOn;
    if (data.size() >= rideOn.size() && std::equal(rideOn.begin(), rideOn.end(), data.begin())) {
        controller.handshakeTimeout.cancel();
        const auto model = transport->zwiftModel(id);
        const bool unlock = model && ZwiftController::isClickV2(*model) && !controller.keepAlive.holdsWork() && controller.syncRX;
        if (unlock) {
            const BluetoothCharacteristic syncRX = *controller.syncRX;
            const auto& ack = ZwiftController::unlockAcknowledge;
            writeController(Data(ack.begin(), ack.end()), syncRX, id);
            controller.keepAlive = scheduler.after(keepAliveSeconds, [weak = std::weak_ptr(self), id, syncRX] {
                if (const auto link = weak.lock())
                    (*link)->keepAliveStep(id, syncRX);
            });
        }
        setControllerStatus(id, std::nullopt);
    } else if (!data.empty() && data.front() == 0xFF) {
        controller.handshakeTimeout.cancel();
        setControllerStatus(id, "Locked: open Zwift once to unlock it, or use the other unit.");
    }
    return true;
}

void BluetoothTrainerLink::keepAliveStep(const std::string& id, const BluetoothCharacteristic& syncRX)
{
    const auto found = controllers.find(id);
    if (found == controllers.end())
        return;
    if (transport->isLinked(id))
        writeController(Data(ZwiftController::rideOn.begin(), ZwiftController::rideOn.end()), syncRX, id);
    found->second.keepAlive = scheduler.after(keepAliveSeconds, [weak = std::weak_ptr(self), id, syncRX] {
        if (const auto link = weak.lock())
            (*link)->keepAliveStep(id, syncRX);
    });
}

void BluetoothTrainerLink::setControllerStatus(const std::string& id, const std::optional<std::string>& status)
{
    const auto& statuses = controllerStatusSubject.value();
    const auto found = statuses.find(id);
    const std::optional<std::string> current = found == statuses.end() ? std::nullopt : std::optional(found->second);
    if (current == status)
        return;
    const auto model = transport->zwiftModel(id);
    write("controller", std::string(model ? ZwiftController::name(*model) : "controller") + " status=" + status.value_or("ok"));
    ControllerStatuses next = statuses;
    if (status)
        next[id] = *status;
    else
        next.erase(id);
    controllerStatusSubject.send(std::move(next));
}

void BluetoothTrainerLink::dropController(const std::string& id)
{
    const auto found = controllers.find(id);
    if (found != controllers.end()) {
        found->second.handshakeTimeout.cancel();
        found->second.keepAlive.cancel();
        controllers.erase(found);
    }
    setControllerStatus(id, std::nullopt);
}

} // namespace tarvik
