/*
 * Shares the channels of one ANT stick between wanted devices and scanning. A table records what
 * each channel is for, and reconcile opens whatever is missing from it, wanted devices first; it
 * runs when the node changes state, a channel is freed or a scan starts. A scan channel that
 * learns which device it hears lists the device and closes. Once freed, it is opened again with
 * that device excluded, so the search moves on to another one. Pages on device channels go to the
 * info log and to handle.
 */
#include "devices/ant/ANTPlusTrainerService.h"

#include <algorithm>
#include <cctype>

namespace tarvik {

namespace {

constexpr const char* unpluggedText = "The ANT+ stick was unplugged. Plug it back in to continue.";

// speedCadence and cadence share one role. speed has none, which keeps such devices out of the
// discovered list.
std::optional<DeviceType> role(ANTPlusProfile profile)
{
    switch (profile) {
    case ANTPlusProfile::fitnessEquipment: return DeviceType::trainer;
    case ANTPlusProfile::heartRate: return DeviceType::heartRate;
    case ANTPlusProfile::bikePower: return DeviceType::power;
    case ANTPlusProfile::speedCadence:
    case ANTPlusProfile::cadence: return DeviceType::cadence;
    case ANTPlusProfile::speed: return std::nullopt;
    }
    return std::nullopt;
}

std::string stateName(const ANTNode::State& state)
{
    switch (state.kind) {
    case ANTNode::State::Kind::failed: return "failed(\"" + state.failure + "\")";
    case ANTNode::State::Kind::noStick: return "noStick";
    case ANTNode::State::Kind::needsKey: return "needsKey";
    case ANTNode::State::Kind::starting: return "starting";
    case ANTNode::State::Kind::ready: return "ready";
    }
    return {};
}

std::string folded(const std::string& text)
{
    std::string out = text;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

// Compares only the field that the kind uses, so the unused one cannot make two equal uses differ.
bool ANTPlusTrainerService::ChannelUse::operator==(const ChannelUse& other) const
{
    if (kind != other.kind)
        return false;
    return kind == Kind::device ? id == other.id : profile == other.profile;
}

ANTPlusTrainerService::ANTPlusTrainerService(std::shared_ptr<ANTTransport> stick, std::optional<Data> networkKey,
                                             Scheduler& scheduler, std::function<Date()> now, Log log, Analytics analytics)
    : transport(stick), scheduler(scheduler), now(std::move(now)), log(std::move(log)), analytics(std::move(analytics)),
      node(stick, std::move(networkKey), scheduler), control(freshControl()), self(std::make_shared<ANTPlusTrainerService*>(this))
{
    // The node is a member, so its callbacks never outlive the service.
    node.onState = [this](const ANTNode::State& state) { nodeChanged(state); };
    node.onData = [this](const ANTDataMessage& message) { received(message); };
    node.onChannelEvent = [this](std::uint8_t channel, std::uint8_t event) { channelEvent(channel, event); };
    node.onChannelID = [this](std::uint8_t channel, const ANTDeviceID& id) { channelIDReceived(channel, id); };
    node.onChannelFreed = [this](std::uint8_t channel) { channelFreed(channel); };
    // Comes last because the transport may report a stick once started, and by now the node has
    // its handler and its callbacks in place.
    transport->start();
}

// The scheduler is passed in from outside and may outlive the service, so pending timers must not
// fire into a destroyed object.
ANTPlusTrainerService::~ANTPlusTrainerService()
{
    connectTimer.cancel();
    watchdog.cancel();
    transferTimer.cancel();
}

std::optional<Data> ANTPlusTrainerService::bundledNetworkKey(const Bundle& bundle)
{
    const auto text = bundle.string("ANTPlusNetworkKey");
    return text ? networkKey(*text) : std::nullopt;
}

// Skips whatever is not a hex digit, so "01-02-03-04-05-06-07-08" gives the bytes 1 to 8. A hex
// digit in surrounding text counts too, as does the 0 of a "0x" prefix, and any total but 16
// digits gives nothing.
std::optional<Data> ANTPlusTrainerService::networkKey(std::string_view text)
{
    std::string digits;
    for (const char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.push_back(c);
    if (digits.size() != 16)
        return std::nullopt;
    const auto value = [](char c) -> std::uint8_t {
        if (c >= '0' && c <= '9')
            return static_cast<std::uint8_t>(c - '0');
        return static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    };
    Data key;
    // Two digits make one byte, high digit first: A4 is 10 * 16 + 4 = 164.
    for (std::size_t i = 0; i < 16; i += 2)
        key.push_back(static_cast<std::uint8_t>(value(digits[i]) * 16 + value(digits[i + 1])));
    return key;
}

void ANTPlusTrainerService::note(std::string_view area, const std::string& line) const
{
    // Calling an empty std::function throws, so a service without a log has to skip the call.
    if (log)
        log(area, line);
}

bool ANTPlusTrainerService::nodeReady() const
{
    return node.state().kind == ANTNode::State::Kind::ready;
}

int ANTPlusTrainerService::freeChannels() const
{
    // Counts the node's busy channels rather than the table here, so a channel that is still
    // closing is not free yet.
    return node.maxChannels() - static_cast<int>(node.busy().size());
}

void ANTPlusTrainerService::nodeChanged(const ANTNode::State& state)
{
    note("bluetooth", "ant stick " + stateName(state));
    if (state.kind != ANTNode::State::Kind::ready) {
        // The node gives up its channels without onChannelFreed when it restarts or loses the
        // stick, so the tables are emptied here. Stale entries would make reconcile believe that
        // those channels are still open.
        channels.clear();
        closing.clear();
        askedID.clear();
        if (trainerID && connectionSubject.value() != TrainerConnection::disconnected) {
            // The reason is stored before the disconnect is sent, so a listener can already read
            // it. needsKey and starting leave the earlier reason as it is.
            if (state.kind == ANTNode::State::Kind::noStick)
                failure = unpluggedText;
            else if (state.kind == ANTNode::State::Kind::failed)
                failure = state.failure;
            transferTimer.cancel();
            connectionSubject.send(TrainerConnection::disconnected);
        }
    }
    statusSubject.send(state);
    reconcile();
}

std::optional<std::uint8_t> ANTPlusTrainerService::channel(const ANTDeviceID& id) const
{
    for (const auto& [number, use] : channels)
        if (use == ChannelUse::device(id))
            return number;
    return std::nullopt;
}

void ANTPlusTrainerService::reconcile()
{
    if (!nodeReady())
        return;
    std::vector<ANTDeviceID> ids;
    for (const auto& [id, roles] : wanted)
        ids.push_back(id);
    // A fixed order by text means that when channels are scarce, the same devices get them on each
    // pass.
    std::sort(ids.begin(), ids.end(), [](const ANTDeviceID& a, const ANTDeviceID& b) { return a.string() < b.string(); });
    for (const auto& id : ids) {
        if (channel(id))
            continue;
        const auto profile = antPlusProfile(id.deviceType);
        if (!profile)
            continue;
        // Tested again for each device because the ones before it in this loop may have taken the
        // last channel.
        if (!nodeReady() || freeChannels() <= 0) {
            // Make room: give up one scan channel; its release runs this again.
            for (const auto& [number, use] : channels) {
                if (use.kind == ChannelUse::Kind::scan && !closing.contains(number)) {
                    // One scan channel is given up per pass. Returning at once also ends the loop
                    // over channels before a release can change the table.
                    close(number);
                    return;
                }
            }
            return;
        }
        if (const auto opened = node.open({id, channelPeriod(*profile), {}}))
            channels[*opened] = ChannelUse::device(id);
    }
    if (!scanning)
        return;
    for (const auto profile : scannedANTPlusProfiles) {
        // A scan channel that is closing still counts until it is freed. Its successor is
        // therefore opened afterwards, with an exclusion list that holds the device just found.
        const bool hasScan = std::any_of(channels.begin(), channels.end(),
                                         [&](const auto& entry) { return entry.second == ChannelUse::scan(profile); });
        if (hasScan)
            continue;
        if (!nodeReady() || freeChannels() < 1)
            return;
        const auto type = deviceType(profile);
        // Wanted devices go in first because the node uses only the first four entries. With two
        // wanted and three found ones of this type, the last found one is not excluded. Skipping
        // wanted ids in the second loop keeps a device from filling two places.
        std::vector<ANTDeviceID> excluded;
        for (const auto& [id, roles] : wanted)
            if (id.deviceType == type)
                excluded.push_back(id);
        for (const auto& [id, device] : found)
            if (!wanted.contains(id) && id.deviceType == type)
                excluded.push_back(id);
        if (const auto opened = node.open({ANTDeviceID {type, 0, 0}, channelPeriod(profile), excluded}))
            channels[*opened] = ChannelUse::scan(profile);
    }
}

// Marks the channel before asking the node, so received ignores its remaining pages and a second
// call does nothing. Clearing askedID lets the next scan on this number ask for an id again.
void ANTPlusTrainerService::close(std::uint8_t number)
{
    if (closing.contains(number))
        return;
    closing.insert(number);
    askedID.erase(number);
    node.close(number);
}

// The entries must go before reconcile runs, or it would still find the old use and not reopen the
// channel.
void ANTPlusTrainerService::channelFreed(std::uint8_t number)
{
    channels.erase(number);
    closing.erase(number);
    reconcile();
}

void ANTPlusTrainerService::startScan()
{
    // A scan doubles as the retry after a failure. Without a stick name the transport itself is
    // started afresh; with a name and a key, the node's start-up is enough.
    if (statusSubject.value().kind == ANTPlusStatus::Kind::failed) {
        if (!node.stickName()) {
            transport->stop();
            transport->start();
        } else if (node.networkKey()) {
            node.initialise();
        }
    }
    scanning = true;
    // Starts the list afresh but keeps wanted devices. foundOrder is trimmed second because it
    // follows what is left in found.
    std::erase_if(found, [this](const auto& entry) { return !wanted.contains(entry.first); });
    std::erase_if(foundOrder, [this](const auto& entry) { return !found.contains(entry.first); });
    publishDiscovered();
    // Opens nothing while the node is still starting; nodeChanged calls it again once the node is
    // ready.
    reconcile();
}

void ANTPlusTrainerService::stopScan()
{
    // Cleared before the closes, so that the reconcile run for each freed channel does not open
    // the scan again.
    scanning = false;
    for (const auto& [number, use] : channels) {
        if (use.kind != ChannelUse::Kind::scan || closing.contains(number))
            continue;
        closing.insert(number);
        askedID.erase(number);
        node.close(number);
    }
}

void ANTPlusTrainerService::received(const ANTDataMessage& message)
{
    if (closing.contains(message.channel))
        return;
    const auto use = channels.find(message.channel);
    if (use == channels.end())
        return;
    if (use->second.kind == ChannelUse::Kind::scan) {
        // Pages that carry extended data name their device. Otherwise the stick is asked once per
        // channel, since a request for each page would flood the command queue.
        if (message.device) {
            identified(message.channel, *message.device, message.rssi);
        } else if (!askedID.contains(message.channel)) {
            askedID.insert(message.channel);
            node.requestChannelID(message.channel);
        }
        return;
    }
    const ANTDeviceID id = use->second.id;
    lastHeard[id] = now();
    if (message.rssi) {
        if (const auto listed = found.find(id); listed != found.end()) {
            const auto old = listed->second.rssi;
            // The new reading counts for a quarter: -80 after -60 gives (-80 - 180) / 4 = -65.
            // Integer division drops the fraction, so -61 after -60 stays at -60.
            listed->second.rssi = old ? (*message.rssi + 3 * *old) / 4 : *message.rssi;
            publishDiscovered();
        }
    }
    info.note(message.page, id);
    handle(message.page, id);
}

void ANTPlusTrainerService::channelIDReceived(std::uint8_t number, const ANTDeviceID& id)
{
    identified(number, id, std::nullopt);
}

void ANTPlusTrainerService::identified(std::uint8_t number, const ANTDeviceID& id, std::optional<int> rssi)
{
    // An id can arrive after the channel was closed or given to a device, so its use is checked
    // again. Device number 0 is the wildcard and means that no device has been found yet.
    const auto use = channels.find(number);
    if (use == channels.end() || use->second.kind != ChannelUse::Kind::scan || id.deviceNumber == 0)
        return;
    remember(id, rssi);
    close(number);
}

void ANTPlusTrainerService::remember(const ANTDeviceID& id, std::optional<int> rssi)
{
    const auto profile = antPlusProfile(id.deviceType);
    const auto deviceRole = profile ? role(*profile) : std::nullopt;
    if (!deviceRole)
        return;
    // The 20-bit number printed on ANT+ devices.
    const long printed = id.deviceNumber + static_cast<long>(id.transmissionType >> 4) * 65536;
    // The high four bits of the transmission type extend the device number: 12345 with type 0x15
    // is shown as 12345 + 65536 = 77881.
    const std::string name = "ANT+ " + label(*deviceRole) + " " + std::to_string(printed);
    // An id answered on request brings no signal strength, so the last known value is kept, or -60
    // is used for a new device.
    if (!rssi) {
        const auto known = found.find(id);
        rssi = known != found.end() && known->second.rssi ? *known->second.rssi : -60;
    }
    const auto services = DiscoveredDevice::serviceUUIDs(*deviceRole);
    // A new device pushes out the one remembered longest ago, but never a wanted one. If all are
    // wanted, nothing is removed and the list grows past maxFound.
    if (!found.contains(id) && found.size() >= maxFound) {
        std::optional<ANTDeviceID> oldest;
        for (const auto& [known, order] : foundOrder) {
            if (!wanted.contains(known) && (!oldest || order < foundOrder.at(*oldest)))
                oldest = known;
        }
        if (oldest) {
            found.erase(*oldest);
            foundOrder.erase(*oldest);
        }
    }
    found[id] = DiscoveredDevice {id.string(), name, {std::string(services.front())}, rssi};
    // Renewed on each sighting, so a device found again counts as the newest.
    foundOrder[id] = ++foundSequence;
    publishDiscovered();
}

void ANTPlusTrainerService::publishDiscovered()
{
    std::vector<DiscoveredDevice> list;
    for (const auto& [id, device] : found)
        list.push_back(device);
    // Sorts by name without regard to case. Being stable, it leaves equal names in the order of
    // found, so the comparison below does not see a change where there is none.
    std::stable_sort(list.begin(), list.end(),
                     [](const DiscoveredDevice& a, const DiscoveredDevice& b) { return folded(a.name) < folded(b.name); });
    if (list != discoveredSubject.value())
        discoveredSubject.send(std::move(list));
}

} // namespace tarvik
