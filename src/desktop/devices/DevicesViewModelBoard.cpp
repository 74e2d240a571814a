// The devices board: a slot per role, the owned and nearby devices, forgetting, the page header.
#include "desktop/devices/DevicesViewModel.h"

#include "desktop/devices/DeskDeviceSections.h"
#include "foundation/Error.h"
#include "foundation/StringTable.h"

#include <QCollator>

#include <algorithm>

namespace tarvik {

namespace {

// Compares by the rules of the default locale, ignoring case. The collator is built on the first
// call and reused, which matters because sorting calls this many times.
int compareNames(const std::string& a, const std::string& b)
{
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(QString::fromStdString(a), QString::fromStdString(b));
}

// Walks the board order instead of the device's own set, so the first entry is the role that comes
// earliest on the board. The result is empty if none of the roles has a place there.
std::vector<DeviceType> boardRoles(const DiscoveredDevice& device)
{
    const auto roles = device.roles();
    std::vector<DeviceType> list;
    for (DeviceType type : DeskDeviceSections::boardOrder) {
        if (roles.contains(type))
            list.push_back(type);
    }
    return list;
}

} // namespace

// Translates the role's status into what its card shows. The reading matters only for roles that
// are served and have a value to display.
DeskSlotState DevicesViewModel::slotState(DeviceType type, const std::optional<DeskDeviceReading>& reading) const
{
    switch (status(type)) {
    case DeviceRoleStatus::connecting:
        return DeskSlotState::connecting;
    case DeviceRoleStatus::live:
    case DeviceRoleStatus::viaTrainer:
    case DeviceRoleStatus::viaPowerMeter:
        // These two count as live on connection alone. Other roles need a reading as well: a heart
        // rate strap with status live but no reading yet gives waiting.
        if (type == DeviceType::trainer || type == DeviceType::controller)
            return DeskSlotState::live;
        return reading ? DeskSlotState::live : DeskSlotState::waiting;
    case DeviceRoleStatus::offline:
        return DeskSlotState::offline;
    case DeviceRoleStatus::none:
        // An unserved power or cadence role is shown as coming with the trainer, so its card does
        // not reach the suggest state even when a suitable device is nearby.
        if (type == DeviceType::power || type == DeviceType::cadence)
            return DeskSlotState::withTrainer;
        return suggestion(type) ? DeskSlotState::suggest : DeskSlotState::scanning;
    }
    return DeskSlotState::scanning;
}

// Takes the first nearby option in the order options() gives, and returns a copy because that list
// is a temporary.
std::optional<DeviceOption> DevicesViewModel::suggestion(DeviceType type) const
{
    for (auto& option : options(type)) {
        if (option.source == DeviceOption::Source::nearby)
            return option;
    }
    return std::nullopt;
}

std::string DevicesViewModel::trainersNearbyLine() const
{
    const auto list = options(DeviceType::trainer);
    const auto n = std::count_if(list.begin(), list.end(),
                                 [](const DeviceOption& o) { return o.source == DeviceOption::Source::nearby; });
    // Advice on choosing by signal makes sense only with a choice: one trainer gives the plain
    // text, three give "3 nearby" with the hint.
    if (n < 2)
        return localizedText("Found nearby");
    return localizedText("%lld nearby. Yours is usually the strongest.", static_cast<long long>(n));
}

// Settles the state first, then fills only the texts that state needs; the fields a branch leaves
// alone keep their defaults.
DeskSlot DevicesViewModel::slot(DeviceType type, const std::optional<DeskDeviceReading>& reading) const
{
    DeskSlot slot;
    slot.type = type;
    slot.state = slotState(type, reading);
    const auto list = options(type);
    const auto inUse = std::find_if(list.begin(), list.end(), [](const DeviceOption& o) { return o.inUse; });
    // True when the option in use is the active trainer standing in for a separate sensor.
    slot.fromTrainer = inUse != list.end() && inUse->isTrainerStandIn(activeTrainer());
    const bool named = type == DeviceType::trainer || type == DeviceType::controller;
    const auto source = sourceName(type);
    // Names the device in use, or the role's own title when there is no source name.
    const std::string noReading = localizedText("%@: no reading yet", source ? *source : DeskDeviceSections::deskTitle(type));
    switch (slot.state) {
    case DeskSlotState::live:
        if (type == DeviceType::trainer) {
            slot.title = inUseNames(type);
            slot.line = localizedText("Connected");
        } else if (type == DeviceType::controller) {
            slot.title = inUseNames(type);
            slot.line = DeskDeviceSections::deskTitle(type);
        } else {
            slot.line = source.value_or(std::string());
        }
        break;
    case DeskSlotState::waiting:
        slot.line = localizedText("Pedal to check");
        break;
    case DeskSlotState::connecting:
        if (named)
            slot.title = inUseNames(type);
        slot.line = localizedText("Connecting\u2026");
        break;
    case DeskSlotState::offline:
        if (type == DeviceType::trainer) {
            slot.title = inUseNames(type);
            slot.line = localizedText("Not connected. Wake it with a pedal stroke.");
        } else if (type == DeviceType::controller) {
            slot.title = inUseNames(type);
            slot.line = noReading;
            // The first option with a status note from the service supplies the line. Without any,
            // the general text set above remains.
            for (const auto& option : list) {
                const auto note = statuses.find(option.id());
                if (note != statuses.end()) {
                    slot.line = note->second;
                    break;
                }
            }
        } else {
            slot.line = noReading;
        }
        break;
    case DeskSlotState::withTrainer:
        slot.line = localizedText("Comes with your trainer");
        break;
    case DeskSlotState::scanning:
        if (type == DeviceType::trainer)
            slot.title = localizedText("Pair your trainer");
        if (type == DeviceType::heartRate || type == DeviceType::controller)
            slot.line = localizedText("Optional");
        else
            slot.line = localizedText("Looking for %@\u2026", DeskDeviceSections::deskPlural(type));
        break;
    case DeskSlotState::suggest:
        // Asked for again because slotState() returns only the state. The title below still allows
        // for an empty result, as dereferencing one would be undefined.
        slot.suggestion = suggestion(type);
        if (type == DeviceType::trainer) {
            slot.title = localizedText("Pair your trainer");
            slot.line = trainersNearbyLine();
        } else {
            slot.title = slot.suggestion ? slot.suggestion->name() : std::string();
            slot.line = localizedText("Found nearby");
        }
        break;
    }
    return slot;
}

// Merges records that share an id into one entry, in order of first appearance and under the first
// record's name. Example: A as trainer, B as heart rate, A as power gives A with two records, then
// B with one.
std::vector<DeskOwnedDevice> DevicesViewModel::ownedDevices() const
{
    const auto trainer = activeTrainer();
    std::vector<DeskOwnedDevice> groups;
    for (const auto& record : deviceList) {
        auto found = std::find_if(groups.begin(), groups.end(), [&](const DeskOwnedDevice& g) { return g.id == record.id; });
        if (found == groups.end()) {
            groups.push_back({record.id, record.name, {}, false, {}});
            // Looked up again because push_back() may move the storage and invalidate the earlier
            // iterator.
            found = groups.end() - 1;
        }
        found->records.push_back(record);
    }
    for (auto& group : groups) {
        const bool isTrainer = trainer && trainer->id == group.id;
        for (DeviceType type : DeskDeviceSections::boardOrder) {
            const bool has = std::any_of(group.records.begin(), group.records.end(),
                                         [&](const RememberedDevice& r) { return r.type == type; });
            // The active trainer is also listed under roles it currently feeds, even when it has
            // no record for them. Going through the board order keeps the roles in that order
            // without duplicates.
            if (has || (isTrainer && readsFromTrainer(type)))
                group.roles.push_back(type);
        }
        group.inUse = std::any_of(group.records.begin(), group.records.end(), [&](const RememberedDevice& r) {
            return r.active || (isTrainer && readsFromTrainer(r.type));
        });
    }
    // Moves devices in use to the front and keeps the order within both parts: A off, B on, C on
    // becomes B, C, A.
    std::stable_partition(groups.begin(), groups.end(), [](const DeskOwnedDevice& g) { return g.inUse; });
    return groups;
}

// Forgets the device role by role, each with its own repository call. The loop walks the records
// held by the group, so replacing deviceList inside it does not affect the iteration.
void DevicesViewModel::forget(const DeskOwnedDevice& device)
{
    for (const auto& record : device.records) {
        try {
            repo->forget(record.id, record.type);
            // Only an active role is disconnected; an inactive record needs just the repository
            // change.
            if (record.active)
                service->disconnectExtra(record.id, record.type);
        } catch (const std::exception& failure) {
            setError(localizedText("Could not forget %@: %@", record.name, describe(failure)));
            continue;
        }
        try {
            setDevices(repo->load());
            setError(std::nullopt);
        } catch (const std::exception& failure) {
            setError(describe(failure));
        }
    }
}

std::vector<DiscoveredDevice> DevicesViewModel::nearbyDevices() const
{
    std::vector<DiscoveredDevice> list;
    for (const auto& result : scanList) {
        const auto roles = result.roles();
        const bool owned = std::any_of(deviceList.begin(), deviceList.end(),
                                       [&](const RememberedDevice& d) { return d.id == result.id; });
        // Leaves out devices already remembered in any role, those without a known role, and those
        // that can act as a trainer.
        if (owned || roles.empty() || roles.contains(DeviceType::trainer))
            continue;
        list.push_back(result);
    }
    // Sorts by signal bars, not raw strength, so a small change that keeps the bar count does not
    // reorder the list. Equal bars fall back to the name. Example: Zed with 3 bars, Abe with 2 and
    // Bob without a signal value come out in exactly that order.
    std::stable_sort(list.begin(), list.end(), [](const DiscoveredDevice& a, const DiscoveredDevice& b) {
        if (a.rssi.has_value() != b.rssi.has_value())
            return a.rssi.has_value();
        if (a.rssi && b.rssi) {
            const int barsA = DeviceOption::signalBars(*a.rssi), barsB = DeviceOption::signalBars(*b.rssi);
            if (barsA != barsB)
                return barsA > barsB;
        }
        return compareNames(a.name, b.name) < 0;
    });
    return list;
}

// Gives a device one row however many roles it has, under its earliest role on the board.
std::vector<std::pair<DeviceType, DeviceOption>> DevicesViewModel::nearbyRows() const
{
    std::vector<std::pair<DeviceType, DeviceOption>> rows;
    for (const auto& device : nearbyDevices()) {
        const auto roles = boardRoles(device);
        // Needed before front() below, which is undefined on an empty list; a device may have
        // roles and still none on the board.
        if (roles.empty())
            continue;
        auto option = DeviceOption::nearby(device);
        option.bars = device.rssi ? std::optional<int>(DeviceOption::signalBars(*device.rssi)) : std::nullopt;
        rows.emplace_back(roles.front(), std::move(option));
    }
    return rows;
}

std::string DevicesViewModel::nearbyTitle(int count)
{
    return localizedText("Nearby \u00B7 %lld", static_cast<long long>(count));
}

std::string DevicesViewModel::nearbyToggleTitle(bool open)
{
    return open ? localizedText("Hide") : localizedText("Show");
}

std::string DevicesViewModel::nearbyToggleLabel(bool open, int count)
{
    return open ? localizedText("Hide nearby devices") : localizedText("Show %lld nearby devices", static_cast<long long>(count));
}

DevicesViewModel::Header DevicesViewModel::deskHeader(bool inRide) const
{
    // Checked before the active trainer, so during a ride the wake-up text appears even when a
    // trainer is chosen. A trainer that is still connecting counts as not connected here.
    if (inRide && connectionValue != TrainerConnection::connected)
        return {localizedText("Wake your trainer"), localizedText("The ride starts as soon as your trainer connects.")};
    if (activeTrainer())
        return {localizedText("Devices"), std::nullopt};
    return {localizedText("Devices"), localizedText("Wake your devices and keep them close. Start with your trainer.")};
}

} // namespace tarvik
