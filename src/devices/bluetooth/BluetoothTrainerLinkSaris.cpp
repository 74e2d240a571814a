// The Saris vendor control and the FE-C channel of the Bluetooth link: set-up, the write pumps,
// write answers, echoes and frames.
#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/RideDeviceInfo.h"
#include "devices/bluetooth/BluetoothIDs.h"
#include "foundation/TextFormat.h"

#include <algorithm>

namespace tarvik {

namespace {

std::string describeProperties(const BluetoothCharacteristic& c)
{
    using P = BluetoothCharacteristic;
    std::string out;
    for (const auto& [property, name] : {std::pair {P::read, "r"}, std::pair {P::write, "w"},
                                         std::pair {P::writeWithoutResponse, "wnr"}, std::pair {P::notify, "n"},
                                         std::pair {P::indicate, "i"}})
        if (c.has(property))
            out += (out.empty() ? "" : "/") + std::string(name);
    return out.empty() ? "none" : out;
}

// The first rejections and then every hundredth reach the log.
bool sampled(int count)
{
    return count < 4 || count % 100 == 0;
}

// A send characteristic without write answers drains the queue in one go; the bound keeps a
// control that never runs dry from spinning.
constexpr int maximumUnansweredFrames = 64;

} // namespace

bool BluetoothTrainerLink::setUpSaris(const BluetoothService& service, const std::string& id)
{
    if (sarisPoint)
        return true;
    const auto point = std::find_if(service.characteristics.begin(), service.characteristics.end(), [](const auto& c) {
        return c.uuid == BluetoothIDs::sarisControl && (c.has(BluetoothCharacteristic::write) || c.has(BluetoothCharacteristic::writeWithoutResponse));
    });
    if (point != service.characteristics.end()) {
        sarisPoint = *point;
        if (point->canNotify())
            transport->subscribe(*point, id);
        else
            sarisReady();
        return true;
    }
    std::vector<std::string> described;
    for (const auto& c : service.characteristics)
        described.push_back(c.uuid + "(" + describeProperties(c) + ")");
    std::sort(described.begin(), described.end());
    std::string chars;
    for (const auto& d : described)
        chars += (chars.empty() ? "" : ",") + d;
    write("trainer", logName(id) + " no saris control, chars " + (chars.empty() ? "none" : chars));
    failTrainer("This trainer does not provide the Saris controls needed for ERG workouts.", "no_saris");
    return false;
}

void BluetoothTrainerLink::sarisReady()
{
    if (connectionState() == TrainerConnection::connected || !saris || !trainerID)
        return;
    reportConnected("saris", "saris");
}

void BluetoothTrainerLink::sarisCommand(const std::function<void(SarisControl&)>& change)
{
    if (!saris || !trainerID || !sarisPoint || !transport->isLinked(*trainerID))
        return;
    change(*saris);
    const auto mode = saris->next();
    if (!mode)
        return;
    const bool headless = mode->kind == SarisControl::Mode::Kind::headless;
    write("trainer", formatText("saris %@ %dW", headless ? "headless" : "erg", mode->watts) + (saris->attempts > 1 ? formatText(" attempt=%d", saris->attempts) : std::string()));
    const bool withResponse = sarisPoint->has(BluetoothCharacteristic::write);
    transport->write(SarisControl::command(*mode), *sarisPoint, *trainerID, withResponse);
    if (!withResponse)
        saris->written(true);
    sarisTimer.cancel();
    sarisTimer = scheduler.after(SarisControl::coolDown, [weak = std::weak_ptr(self)] {
        if (const auto link = weak.lock())
            (*link)->sarisCommand([](SarisControl& s) { s.coolingDown = false; });
    });
}

void BluetoothTrainerLink::sarisWritten(const std::optional<std::string>& error)
{
    if (!saris)
        return;
    const auto verdict = saris->written(!error);
    if (!error)
        return;
    switch (verdict) {
    case SarisControl::WriteVerdict::nothing: break;
    case SarisControl::WriteVerdict::stale: write("trainer", "saris write failed: " + *error); break;
    case SarisControl::WriteVerdict::retry:
        write("trainer", "saris write failed: " + *error);
        if (!saris->coolingDown)
            sarisCommand([](SarisControl& s) { s.coolingDown = false; });
        break;
    case SarisControl::WriteVerdict::givenUp: write("trainer", "saris write failed, giving up: " + *error); break;
    }
}

void BluetoothTrainerLink::sarisReceived(const Data& bytes)
{
    if (!saris)
        return;
    const auto echo = SarisControl::Echo::parse(bytes);
    if (!echo) {
        saris->rejectedEchoCount += 1;
        if (sampled(saris->rejectedEchoCount))
            write("trainer", formatText("saris echo ignored (%d so far): ", saris->rejectedEchoCount) + RideDeviceInfo::hex(bytes));
        return;
    }
    const std::string label = saris->target ? formatText("erg %dW", saris->paused ? 0 : *saris->target) : std::string("headless");
    const auto result = saris->received(*echo);
    if (result.changed)
        write("trainer", "saris trainer " + echo->logLine());
    switch (result.verdict) {
    case SarisControl::EchoVerdict::nothing: break;
    case SarisControl::EchoVerdict::retry:
        if (result.changed)
            write("trainer", "saris trainer did not take " + label + ", sending again");
        if (!saris->coolingDown)
            sarisCommand([](SarisControl& s) { s.coolingDown = false; });
        break;
    case SarisControl::EchoVerdict::givenUp: write("trainer", "saris trainer did not take " + label + ", giving up"); break;
    }
}

void BluetoothTrainerLink::fecSubscribed(bool ok)
{
    if (!ok) {
        failTrainer("Could not subscribe to trainer updates. Reconnect and try again.", "other");
        return;
    }
    if (connectionState() == TrainerConnection::connected || !fec || !trainerID)
        return;
    connectionTimer.cancel();
    fecWriteFrame(fec->start(rider));
    reportConnected("fec", formatText("fe-c channel=%d", fec->channel));
}

void BluetoothTrainerLink::fecReceived(const Data& bytes)
{
    if (!fec)
        return;
    const auto result = fec->receive(bytes);
    for (const auto& reason : result.rejected)
        if (sampled(fec->rejectedCount))
            write("trainer", formatText("fe-c frame dropped (%d so far): ", fec->rejectedCount) + reason);
    if (trainerID && transport->isLinked(*trainerID))
        noteInfo(*trainerID, result.info);
    for (const auto& reading : result.readings)
        publish(reading, SensorSource::trainer);
    fecWriteFrame(result.frame);
}

void BluetoothTrainerLink::fecWriteFrame(std::optional<Data> frame)
{
    for (int sent = 0; frame && sent < maximumUnansweredFrames; ++sent) {
        if (!fec || !trainerID || !fecWrite || !transport->isLinked(*trainerID))
            return;
        const bool withResponse = fecWrite->has(BluetoothCharacteristic::write);
        transport->write(*frame, *fecWrite, *trainerID, withResponse);
        if (withResponse)
            return;
        // No answer will come: the next frame goes at once.
        frame = fec->written(true);
    }
}

void BluetoothTrainerLink::fecWritten(const std::optional<std::string>& error)
{
    if (!fec)
        return;
    if (error)
        write("trainer", "fe-c write failed: " + *error);
    fecWriteFrame(fec->written(!error));
}

void BluetoothTrainerLink::fecCommand(const FECBLELink::Change& change)
{
    if (!fec)
        return;
    fecWriteFrame(fec->command(change));
}

} // namespace tarvik
