// The choices and the status of each role, from the model's current state.
#include "desktop/devices/DevicesViewModel.h"

#include "foundation/StringTable.h"

#include <QCollator>

#include <algorithm>
#include <set>

namespace tarvik {

namespace {

// Only these two roles can be filled by a trainer, so both trainer checks below turn every other
// role away first.
bool isPowerOrCadence(DeviceType type)
{
    return type == DeviceType::power || type == DeviceType::cadence;
}

// Localised case-insensitive order of names.
int compareNames(const std::string& a, const std::string& b)
{
    // Built on the first call and kept, so sorting a list doesn't set up a collator for each
    // comparison.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(QString::fromStdString(a), QString::fromStdString(b));
}

} // namespace

// The trainer fills in for power or cadence as long as no record of that role is active. A paired
// power meter that is switched off doesn't count, so with an active trainer the result is still
// true.
bool DevicesViewModel::readsFromTrainer(DeviceType type) const
{
    if (!isPowerOrCadence(type) || !activeTrainer())
        return false;
    return std::none_of(deviceList.begin(), deviceList.end(),
                        [&](const RememberedDevice& d) { return d.type == type && d.active; });
}

// Unlike readsFromTrainer, this ignores the active flag: any record of the role with the trainer's
// id, even a switched-off one, already appears as a paired option, and a second entry would list
// the same device twice.
bool DevicesViewModel::offersTrainer(DeviceType type) const
{
    const auto trainer = activeTrainer();
    if (!isPowerOrCadence(type) || !trainer)
        return false;
    return std::none_of(deviceList.begin(), deviceList.end(),
                        [&](const RememberedDevice& d) { return d.type == type && d.id == trainer->id; });
}

// Builds the list in three passes (paired records, the trainer, scan results), sorts it and keeps
// a copy per role. Callers get their own copy, so later model changes don't touch it.
std::vector<DeviceOption> DevicesViewModel::options(DeviceType type) const
{
    // Every observed change bumps the revision, so options of the same revision are the same.
    if (optionsRevision != revisionValue) {
        // The lists of all roles go at once, because the stored revision covers the whole map.
        // Keeping another role's list would pass it off as current.
        optionsCache.clear();
        optionsRevision = revisionValue;
    }
    if (const auto kept = optionsCache.find(type); kept != optionsCache.end())
        return kept->second;
    // Results without a signal are left out, and emplace keeps the first value if an id appears
    // twice.
    std::map<std::string, int> signal;
    for (const auto& result : scanList) {
        if (result.rssi)
            signal.emplace(result.id, *result.rssi);
    }
    // Gathered over every role, so a device that is active in one role isn't marked as away in
    // another.
    std::set<std::string> activeIDs;
    for (const auto& device : deviceList) {
        if (device.active)
            activeIDs.insert(device.id);
    }
    const auto trainer = activeTrainer();
    const bool fromTrainer = readsFromTrainer(type);
    // An unknown signal stays empty instead of becoming 0; the notNearby checks depend on that
    // difference.
    const auto barsOf = [&](const std::string& id) -> std::optional<int> {
        const auto found = signal.find(id);
        if (found == signal.end())
            return std::nullopt;
        return DeviceOption::signalBars(found->second);
    };

    std::vector<DeviceOption> list;
    std::set<std::string> pairedIDs;
    for (const auto& device : deviceList) {
        if (device.type != type)
            continue;
        auto option = DeviceOption::paired(device);
        // The second half covers the trainer's own power or cadence record when it is switched
        // off: the trainer still supplies the role, so its record counts as in use.
        option.inUse = device.active || (trainer && device.id == trainer->id && fromTrainer);
        option.bars = barsOf(device.id);
        option.notNearby = !option.bars && !option.inUse && !activeIDs.contains(device.id);
        // Holds ids of this role only. A device remembered under another role can therefore still
        // come up as nearby for this one.
        pairedIDs.insert(device.id);
        list.push_back(std::move(option));
    }
    // offersTrainer is true only with an active trainer, which is what allows the dereference of
    // trainer here.
    if (offersTrainer(type)) {
        auto option = DeviceOption::trainer(*trainer);
        // False once a separate meter is active; the trainer then stays in the list as a choice to
        // go back to.
        option.inUse = fromTrainer;
        option.bars = barsOf(trainer->id);
        option.notNearby = !option.bars && !option.inUse && !activeIDs.contains(trainer->id);
        list.push_back(std::move(option));
    }
    for (const auto& result : scanList) {
        const auto roles = result.roles();
        // A Bluetooth device that shows only power is let in as a possible trainer, although its
        // roles don't say so.
        const bool candidate = roles.contains(type) || (type == DeviceType::trainer && DeviceOption::isPowerOnlyBluetooth(result));
        if (!candidate || pairedIDs.contains(result.id))
            continue;
        // A scanned trainer is listed under the trainer role alone. For power and cadence it comes
        // in through offersTrainer once it is the active trainer.
        if (type != DeviceType::trainer && roles.contains(DeviceType::trainer))
            continue;
        auto option = DeviceOption::nearby(result);
        option.bars = result.rssi ? std::optional<int>(DeviceOption::signalBars(*result.rssi)) : std::nullopt;
        list.push_back(std::move(option));
    }

    const auto weakTrainer = [&](const DeviceOption& o) {
        return type == DeviceType::trainer && o.source == DeviceOption::Source::nearby && DeviceOption::isPowerOnlyBluetooth(o.discovered);
    };
    // Order: in use, then real trainers before power-only ones, then more bars, then name. A
    // missing signal counts as 0 bars. A trainer at -90 thus still precedes a power-only device at
    // -60. Full ties keep the build order, paired before nearby.
    std::stable_sort(list.begin(), list.end(), [&](const DeviceOption& a, const DeviceOption& b) {
        if (a.inUse != b.inUse)
            return a.inUse;
        if (weakTrainer(a) != weakTrainer(b))
            return !weakTrainer(a);
        const int barsA = a.bars.value_or(0), barsB = b.bars.value_or(0);
        if (barsA != barsB)
            return barsA > barsB;
        return compareNames(a.name(), b.name()) < 0;
    });
    optionsCache.emplace(type, list);
    return list;
}

// The trainer role follows the connection alone. Other roles are tried in order: trainer filling
// in, no active record, controller notes, and last the latest sample.
DeviceRoleStatus DevicesViewModel::status(DeviceType type) const
{
    const auto trainer = activeTrainer();
    if (type == DeviceType::trainer) {
        if (!trainer)
            return DeviceRoleStatus::none;
        switch (connectionValue) {
        case TrainerConnection::disconnected: return DeviceRoleStatus::offline;
        case TrainerConnection::connecting: return DeviceRoleStatus::connecting;
        case TrainerConnection::connected: return DeviceRoleStatus::live;
        }
    }
    if (readsFromTrainer(type)) {
        if (connectionValue != TrainerConnection::connected)
            return DeviceRoleStatus::offline;
        // The trainer fills the role, yet the sample can say that its cadence came from a power
        // meter; that source is then reported.
        if (type == DeviceType::cadence && latestSample.sources.cadence == SensorSource::powerMeter)
            return DeviceRoleStatus::viaPowerMeter;
        return DeviceRoleStatus::viaTrainer;
    }
    const auto active = std::find_if(deviceList.begin(), deviceList.end(),
                                     [&](const RememberedDevice& d) { return d.type == type && d.active; });
    if (active == deviceList.end())
        return DeviceRoleStatus::none;
    // Controllers have no value in the sample, so the status notes decide. One note on any active
    // controller turns the whole role offline, even if others have none.
    if (type == DeviceType::controller) {
        const bool noted = std::any_of(deviceList.begin(), deviceList.end(), [&](const RememberedDevice& d) {
            return d.type == DeviceType::controller && d.active && statuses.contains(d.id);
        });
        return noted ? DeviceRoleStatus::offline : DeviceRoleStatus::live;
    }
    bool present = false;
    std::optional<SensorSource> source;
    switch (type) {
    case DeviceType::heartRate:
        present = latestSample.heartRateBPM.has_value();
        source = latestSample.sources.heartRate;
        break;
    case DeviceType::power:
        present = latestSample.powerWatts.has_value();
        source = latestSample.sources.power;
        break;
    case DeviceType::cadence:
        present = latestSample.cadenceRPM.has_value();
        source = latestSample.sources.cadence;
        break;
    default:
        break;
    }
    // An active record without a current value is offline, whatever the source says.
    if (!present)
        return DeviceRoleStatus::offline;
    if (source == SensorSource::powerMeter)
        return type == DeviceType::cadence ? DeviceRoleStatus::viaPowerMeter : DeviceRoleStatus::live;
    // If the active record is the trainer itself, its value is the chosen one and counts as live.
    // If another sensor is active but the value comes from the trainer, the status says so.
    if (source == SensorSource::trainer)
        return trainer && trainer->id == active->id ? DeviceRoleStatus::live : DeviceRoleStatus::viaTrainer;
    return DeviceRoleStatus::live;
}

std::string DevicesViewModel::inUseNames(DeviceType type) const
{
    std::string names;
    for (const auto& option : options(type)) {
        if (!option.inUse)
            continue;
        if (!names.empty())
            names += " \u00B7 ";
        names += option.name();
    }
    return names;
}

// Options in use sort first, so this reads the top entry or finds none. A trainer filling in gets
// the general word here, whereas inUseNames gives its device name.
std::optional<std::string> DevicesViewModel::sourceName(DeviceType type) const
{
    for (const auto& option : options(type)) {
        if (!option.inUse)
            continue;
        if (option.isTrainerStandIn(activeTrainer()))
            return localizedText("Trainer");
        return option.name();
    }
    return std::nullopt;
}

} // namespace tarvik
