/*
 * Parses the bytes written to it into messages, records them and answers each one through the
 * scheduler. Configuration messages fill in an entry of the channel map, opening marks it ready,
 * and broadcast() pairs it with a scripted device and sends that device's page. Nothing is
 * broadcast on its own: a test calls broadcast() and then lets the scheduler run so that the owner
 * hears of it.
 */
#include "devices/ant/testing/VirtualANTStick.h"

#include <algorithm>

namespace tarvik {

VirtualANTStick::VirtualANTStick(Scheduler& scheduler, std::string name)
    : scheduler(scheduler), productName(std::move(name))
{
}

void VirtualANTStick::emit(ANTTransportEvent event)
{
    // The posted turn holds a pointer to this stick, so the stick must still exist when it runs.
    // The handler is looked up at that time, not when the event was made.
    scheduler.post([this, event = std::move(event)] {
        if (onEvent)
            onEvent(event);
    });
}

void VirtualANTStick::start()
{
    ++starts;
    // A scripted failure wins over present and does not attach the stick.
    if (openFailure) {
        emit(ANTTransportEvent::failed(*openFailure));
    } else if (present) {
        attached = true;
        emit(ANTTransportEvent::attached(productName));
    } else {
        emit(ANTTransportEvent::detached());
    }
}

void VirtualANTStick::stop()
{
    // Stopping emits no event and leaves present alone, so a later start() finds the stick again.
    // The recorded messages stay for the test to inspect.
    ++stops;
    attached = false;
    channels.clear();
}

void VirtualANTStick::unplug()
{
    present = false;
    attached = false;
    channels.clear();
    emit(ANTTransportEvent::detached());
}

void VirtualANTStick::plug()
{
    present = true;
    attached = true;
    emit(ANTTransportEvent::attached(productName));
}

void VirtualANTStick::deliver(Data bytes)
{
    emit(ANTTransportEvent::received(std::move(bytes)));
}

void VirtualANTStick::send(std::span<const std::uint8_t> bytes)
{
    // Bytes written while detached are neither parsed nor recorded.
    if (!attached)
        return;
    // One write may hold several frames. Each is recorded before the silent switch is looked at,
    // so a silent stick still shows what it was sent.
    for (const auto& message : parser.append(bytes)) {
        sent.push_back(message);
        if (!silent)
            answer(message);
    }
}

void VirtualANTStick::reply(std::uint8_t id, Data payload)
{
    deliver(ANTMessage {id, std::move(payload)}.bytes());
}

void VirtualANTStick::channelEvent(std::uint8_t channel, std::uint8_t code)
{
    reply(ANTMessage::channelResponse, {channel, 0x01, code});
}

void VirtualANTStick::answer(const ANTMessage& message)
{
    const Data& p = message.payload;
    const std::uint8_t c = p.empty() ? 0 : p[0];
    // The second byte repeats the id of the message being answered. channelEvent() puts 1 there
    // instead, which is how the owner tells an event from a response.
    const auto ok = [&](std::uint8_t code = 0) { reply(ANTMessage::channelResponse, {c, message.id, code}); };
    switch (message.id) {
    case ANTMessage::resetSystem:
        // The channels are forgotten even when answersReset suppresses the start-up message.
        channels.clear();
        if (answersReset)
            reply(ANTMessage::startup, {0x00});
        return;
    case ANTMessage::requestMessage:
        if (p.size() < 2)
            return;
        if (p[1] == ANTMessage::capabilities) {
            reply(ANTMessage::capabilities, {channelCount, 0x08, 0x00, 0xBA, 0x36, 0x00});
        } else if (p[1] == ANTMessage::channelID) {
            const auto found = channels.find(c);
            const ANTDeviceID id = found != channels.end() && found->second.paired ? *found->second.paired : ANTDeviceID {};
            reply(ANTMessage::channelID, {c, static_cast<std::uint8_t>(id.deviceNumber & 0xFF),
                                          static_cast<std::uint8_t>(id.deviceNumber >> 8), id.deviceType, id.transmissionType});
        }
        return;
    case ANTMessage::setNetworkKey: ok(keyResponse); return;
    case ANTMessage::libraryConfiguration: ok(); return;
    case ANTMessage::assignChannel:
        // Assigning replaces an existing entry, so no period, exclusion or pairing survives from
        // an earlier use.
        channels[c] = Channel {};
        ok();
        return;
    case ANTMessage::channelID:
        // A payload that is too short changes nothing but is still answered with success. The
        // device number comes low byte first: 0x34, 0x12 is 0x1234.
        if (p.size() >= 5)
            channels[c].wanted = ANTDeviceID {p[3], static_cast<std::uint16_t>(p[1] | (p[2] << 8)), p[4]};
        ok();
        return;
    case ANTMessage::channelPeriod:
        if (p.size() >= 3)
            channels[c].period = static_cast<std::uint16_t>(p[1] | (p[2] << 8));
        ok();
        return;
    case ANTMessage::channelRFFrequency:
        if (p.size() >= 2)
            channels[c].frequency = p[1];
        ok();
        return;
    case ANTMessage::addChannelIDToList:
        if (p.size() >= 6)
            channels[c].excluded.push_back(ANTDeviceID {p[3], static_cast<std::uint16_t>(p[1] | (p[2] << 8)), p[4]});
        ok();
        return;
    case ANTMessage::openChannel:
        channels[c].open = true;
        ok();
        return;
    case ANTMessage::closeChannel:
        // The response comes first and the closed event (7) after it. The entry keeps its settings
        // until it is unassigned, but loses its pairing, so a reopened channel searches afresh.
        ok();
        if (const auto found = channels.find(c); found != channels.end()) {
            found->second.open = false;
            found->second.paired.reset();
        }
        channelEvent(c, 7);
        return;
    case ANTMessage::unassignChannel:
        channels.erase(c);
        ok();
        return;
    case ANTMessage::acknowledgedData:
        // Nine bytes are the channel number and the eight of the page. The page is recorded even
        // if the transfer is then scripted to fail.
        if (p.size() >= 9) {
            ANTPage page {};
            std::copy(p.begin() + 1, p.begin() + 9, page.begin());
            acknowledged.push_back(page);
        }
        // The outcome is reported as an event, 6 for failed and 5 for completed, with no channel
        // response before it.
        if (failingAcks > 0) {
            --failingAcks;
            channelEvent(c, 6);
        } else {
            channelEvent(c, 5);
        }
        return;
    default: ok(); return;
    }
}

bool VirtualANTStick::matches(const Channel& channel, const Device& device) const
{
    const auto& w = channel.wanted;
    // The top bit of the wanted type is the pairing flag and is ignored: 0x91 matches a device of
    // type 0x11. A number or transmission type of 0 matches any device, but a type of 0 does not.
    if ((w.deviceType & 0x7F) != device.id.deviceType)
        return false;
    if (w.deviceNumber != 0 && w.deviceNumber != device.id.deviceNumber)
        return false;
    if (w.transmissionType != 0 && w.transmissionType != device.id.transmissionType)
        return false;
    return std::find(channel.excluded.begin(), channel.excluded.end(), device.id) == channel.excluded.end();
}

void VirtualANTStick::broadcast()
{
    if (!attached || silent)
        return;
    for (auto& [number, channel] : channels) {
        if (!channel.open)
            continue;
        // A pairing lasts until the channel is closed, reassigned or cleared, so reordering the
        // device table does not move it. Two channels can pair with the same device unless one
        // excludes it.
        if (!channel.paired) {
            for (const auto& device : devices) {
                if (matches(channel, device)) {
                    channel.paired = device.id;
                    break;
                }
            }
        }
        if (!channel.paired)
            continue;
        const ANTDeviceID pairedID = *channel.paired; // clang 14 cannot capture a structured binding
        // The device is looked up again on each broadcast, so a page the test has changed goes out
        // as it now stands. If the device has left the table, the channel stays paired but sends
        // nothing.
        const auto device = std::find_if(devices.begin(), devices.end(), [&](const Device& d) { return d.id == pairedID; });
        if (device == devices.end())
            continue;
        // Channel number, page, flags, then the extended fields in the order id, signal strength.
        // With both present that is 1 + 8 + 1 + 4 + 3 = 17 bytes; with neither, the flags byte is
        // left out too.
        Data payload {number};
        payload.insert(payload.end(), device->page.begin(), device->page.end());
        std::uint8_t flags = 0;
        if (device->sendsDeviceID)
            flags |= 0x80;
        if (device->rssi)
            flags |= 0x40;
        if (flags != 0) {
            payload.push_back(flags);
            if (device->sendsDeviceID) {
                payload.push_back(static_cast<std::uint8_t>(device->id.deviceNumber & 0xFF));
                payload.push_back(static_cast<std::uint8_t>(device->id.deviceNumber >> 8));
                payload.push_back(device->id.deviceType);
                payload.push_back(device->id.transmissionType);
            }
            if (device->rssi) {
                payload.push_back(0x20);
                // Sent as a signed byte: -60 becomes 0xC4.
                payload.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(*device->rssi)));
                payload.push_back(0xE0);
            }
        }
        // The reply is only posted here, so the owner's handler cannot change the channel map
        // while this loop walks it.
        reply(ANTMessage::broadcastData, std::move(payload));
    }
}

std::vector<std::uint8_t> VirtualANTStick::sentIDs() const
{
    std::vector<std::uint8_t> ids;
    for (const auto& message : sent)
        ids.push_back(message.id);
    return ids;
}

std::optional<std::uint8_t> VirtualANTStick::channelOf(const ANTDeviceID& device) const
{
    // An unpaired channel equals no device. If several channels hold the device, the lowest number
    // is returned, as the map is ordered.
    for (const auto& [number, channel] : channels)
        if (channel.paired == device)
            return number;
    return std::nullopt;
}

} // namespace tarvik
