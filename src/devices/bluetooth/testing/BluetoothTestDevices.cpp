/*
 * Builds the fake peripherals that tests hand to the fake transport, and two kinds of raw data
 * frame. Each peripheral advertises one service and carries a table of services and
 * characteristics; some also have fixed values to read. Where a device would answer a write, a
 * responder turns the written bytes into the notifications to send back. Responders that a test
 * may steer hold its settings through a shared pointer, so a change made after the peripheral was
 * built applies from the next write on.
 */
#include "devices/bluetooth/testing/BluetoothTestDevices.h"

#include "devices/ant/ANTMessage.h"
#include "devices/bluetooth/BluetoothIDs.h"

namespace tarvik {

namespace {

using C = BluetoothCharacteristic;
using IDs = BluetoothIDs;

// `properties` is a mask of the C:: flags; combine them with |, as the control points below do.
BluetoothCharacteristic characteristic(std::string_view service, std::string_view uuid, std::uint8_t properties)
{
    return {std::string(service), std::string(uuid), properties};
}

// A peripheral advertising `service` under `name`.
FakeBluetoothTransport::Peripheral named(const std::string& id, const std::string& name, const std::string& service)
{
    FakeBluetoothTransport::Peripheral p;
    p.id = id;
    p.name = name;
    // Only this service can be seen in a scan. Further ones a builder puts in `p.services` show up
    // once the device's services are discovered.
    p.advertisedServices = {service};
    return p;
}

// Manufacturer name (2a29) and model number (2a24). The texts come from `p.values` under the same
// short ids.
BluetoothService deviceInformation()
{
    return {"180a", {characteristic("180a", "2a29", C::read), characteristic("180a", "2a24", C::read)}};
}

} // namespace

BluetoothTestDevices::Peripheral BluetoothTestDevices::ftmsTrainer(const std::string& id, const std::string& name,
                                                                   std::shared_ptr<FTMSAnswers> answers)
{
    const std::string s(IDs::fitnessMachine);
    Peripheral p = named(id, name, s);
    p.services = {
        {s,
         {characteristic(s, IDs::fitnessMachineFeature, C::read), characteristic(s, IDs::indoorBikeData, C::notify),
          characteristic(s, IDs::fitnessMachineStatus, C::notify), characteristic(s, IDs::supportedPowerRange, C::read),
          characteristic(s, IDs::fitnessMachineControlPoint, C::write | C::indicate)}},
        deviceInformation(),
    };
    // Simulation parameters supported (byte 5, bit 5); 0 to 2000 W in 1 W steps.
    p.values[std::string(IDs::fitnessMachineFeature)] = Data {0x00, 0x40, 0x00, 0x00, 0x0C, 0x20, 0x00, 0x00};
    // Three little-endian 16-bit numbers: 00 00 is the minimum 0, D0 07 is 0x07D0 or 2000, and 01
    // 00 is the step 1.
    p.values[std::string(IDs::supportedPowerRange)] = Data {0x00, 0x00, 0xD0, 0x07, 0x01, 0x00};
    p.values["2a29"] = Data {'W', 'a', 'h', 'o', 'o'};
    p.values["2a24"] = Data {'K', 'I', 'C', 'K', 'R'};
    p.responder = [answers](const FakeBluetoothTransport::Write& w) {
        FakeBluetoothTransport::Reply reply;
        // An opcode listed in `silent` gets an empty reply, which lets a test play a trainer that
        // never answers. The check for empty bytes must come before the first byte is read.
        if (w.characteristic != IDs::fitnessMachineControlPoint || w.bytes.empty() || answers->silent.contains(w.bytes[0]))
            return reply;
        const auto refusal = answers->refusals.find(w.bytes[0]);
        // 1 is success and is the default. A write beginning with 05 is answered 80 05 01; with a
        // refusal of 4 entered for 05 it is answered 80 05 04.
        const std::uint8_t result = refusal == answers->refusals.end() ? 1 : refusal->second;
        reply.notifications.push_back({std::string(IDs::fitnessMachineControlPoint), Data {0x80, w.bytes[0], result}});
        return reply;
    };
    return p;
}

BluetoothTestDevices::Peripheral BluetoothTestDevices::heartRateStrap(const std::string& id, const std::string& name)
{
    const std::string s(IDs::heartRateService);
    Peripheral p = named(id, name, s);
    // Also sends Cycling Power, which must not count as power unless it is opened as a meter.
    p.services = {{s, {characteristic(s, IDs::heartRateMeasurement, C::notify)}},
                  {"1818", {characteristic("1818", IDs::cyclingPowerMeasurement, C::notify)}}};
    return p;
}

// The caller chooses the properties of the send characteristic, so a test can cover trainers that
// take writes with a response, without one, or both.
BluetoothTestDevices::Peripheral BluetoothTestDevices::fecTrainer(const std::string& id, const std::string& name,
                                                                  std::uint8_t sendProperties)
{
    const std::string s(IDs::fecOverBluetooth);
    Peripheral p = named(id, name, s);
    p.services = {{s, {characteristic(s, IDs::fecReceive, C::notify), characteristic(s, IDs::fecSend, sendProperties)}}};
    return p;
}

BluetoothTestDevices::Peripheral BluetoothTestDevices::sarisTrainer(const std::string& id, const std::string& name,
                                                                    std::shared_ptr<std::optional<std::uint8_t>> echoMode)
{
    const std::string s(IDs::sarisControlService);
    Peripheral p = named(id, name, s);
    p.services = {{s, {characteristic(s, IDs::sarisControl, C::write | C::notify)}},
                  {"1818", {characteristic("1818", IDs::cyclingPowerMeasurement, C::notify)}}};
    p.responder = [echoMode](const FakeBluetoothTransport::Write& w) {
        FakeBluetoothTransport::Reply reply;
        // Bytes 2 to 4 are read below, so a shorter write gets no answer.
        if (w.characteristic != IDs::sarisControl || w.bytes.size() < 5)
            return reply;
        // While the optional is empty the trainer confirms the mode it was sent; a value in it
        // makes the trainer report that mode instead. The pointer itself must not be null.
        const std::uint8_t mode = echoMode->value_or(w.bytes[2]);
        // With no override, writing 00 10 01 96 00 gives 01 00 00 10 01 96 00 00 00 00: the mode
        // and the two bytes after it come back behind a fixed header.
        reply.notifications.push_back({std::string(IDs::sarisControl), Data {0x01, 0x00, 0x00, 0x10, mode, w.bytes[3], w.bytes[4], 0, 0, 0}});
        return reply;
    };
    return p;
}

BluetoothTestDevices::Peripheral BluetoothTestDevices::zwiftController(const std::string& id, const std::string& name,
                                                                       std::optional<Data> answer)
{
    const std::string s(IDs::zwiftController);
    Peripheral p = named(id, name, s);
    p.services = {{s,
                   {characteristic(s, IDs::zwiftControllerChannel2, C::notify),
                    characteristic(s, IDs::zwiftControllerChannel3, C::write | C::writeWithoutResponse),
                    characteristic(s, IDs::zwiftControllerChannel4, C::indicate)}}};
    p.responder = [answer](const FakeBluetoothTransport::Write& w) {
        FakeBluetoothTransport::Reply reply;
        const Data rideOn(ZwiftController::rideOn.begin(), ZwiftController::rideOn.end());
        // Only the exact greeting is answered, and on channel 4, not on channel 3 where it was
        // written. Without an `answer` the controller stays silent.
        if (w.characteristic == IDs::zwiftControllerChannel3 && w.bytes == rideOn && answer)
            reply.notifications.push_back({std::string(IDs::zwiftControllerChannel4), *answer});
        return reply;
    };
    return p;
}

BluetoothTestDevices::Peripheral BluetoothTestDevices::openBikeControl(const std::string& id, const std::string& name, bool withAppInfo)
{
    const std::string s(IDs::openBikeControl);
    Peripheral p = named(id, name, s);
    BluetoothService service {s, {characteristic(s, IDs::openBikeControlChannel1, C::notify)}};
    // Left out, the device offers nothing to write to, only the notifying channel.
    if (withAppInfo)
        service.characteristics.push_back(characteristic(s, IDs::openBikeControlChannel3, C::write));
    p.services = {service};
    return p;
}

// The flags 0x0044 announce cadence and power next to the speed. Units are 0.01 km/h, half a turn
// per minute and 1 W, each low byte first: 36 km/h, 90 rpm and 200 W give 3600, 180 and 200, so 10
// 0E, B4 00, C8 00. Fractions of a unit are cut off. Speed and cadence must not be negative;
// negative watts wrap to two's complement, so -5 becomes FB FF.
Data BluetoothTestDevices::indoorBikeData(double kph, double rpm, int watts)
{
    const auto speed = static_cast<unsigned>(kph * 100);
    const auto cadence = static_cast<unsigned>(rpm * 2);
    const auto power = static_cast<unsigned>(watts);
    return {0x44, 0x00, static_cast<std::uint8_t>(speed), static_cast<std::uint8_t>(speed >> 8),
            static_cast<std::uint8_t>(cadence), static_cast<std::uint8_t>(cadence >> 8),
            static_cast<std::uint8_t>(power), static_cast<std::uint8_t>(power >> 8)};
}

Data BluetoothTestDevices::fecFrame(std::uint8_t channel, const std::array<std::uint8_t, 8>& page)
{
    // One byte for the channel and eight for the page. The payload gets its full size here because
    // std::copy overwrites bytes and does not add any.
    ANTMessage message {ANTMessage::broadcastData, Data(9)};
    message.payload[0] = channel;
    std::copy(page.begin(), page.end(), message.payload.begin() + 1);
    return message.bytes();
}

} // namespace tarvik
