// The QML face of the devices model: records as typed lines, roles by their raw values.
#include "desktop/devices/DevicesViewModel.h"

#include "desktop/devices/DeskDeviceSections.h"
#include "desktop/devices/DeskLiveReadings.h"
#include "devices/TrainerConnector.h"

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The length is passed along with the data, so the conversion doesn't depend on a terminating
// zero.
QString roleName(DeviceType type)
{
    const auto raw = toString(type);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// The way back from roleName. An unknown name gives nullopt, which the callers turn into an empty
// result or no action; type is read only after parse has succeeded.
std::optional<DeviceType> role(const QString& name)
{
    DeviceType type;
    if (!parse(name.toStdString(), &type))
        return std::nullopt;
    return type;
}

// The views compare these words, so they must stay in step with the QML. The empty return is
// reached only by a value outside the enum.
QString sourceKind(DeviceOption::Source source)
{
    switch (source) {
    case DeviceOption::Source::paired: return QStringLiteral("paired");
    case DeviceOption::Source::trainer: return QStringLiteral("trainer");
    case DeviceOption::Source::nearby: return QStringLiteral("nearby");
    }
    return {};
}

QStringList roleList(const std::vector<DeviceType>& roles)
{
    QStringList list;
    for (DeviceType type : roles)
        list.push_back(roleName(type));
    return list;
}

// Walks boardOrder instead of the device's own set, so roles show in board order; a role missing
// from boardOrder is dropped.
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

QString DevicesViewModel::errorText() const
{
    return errorValue ? text(*errorValue) : QString();
}

// An empty string stands for no error in both directions, so writing "" from QML clears it instead
// of storing an empty message.
void DevicesViewModel::setErrorText(const QString& value)
{
    setError(value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString()));
}

QString DevicesViewModel::pairingIDText() const
{
    return pairing ? text(*pairing) : QString();
}

QString DevicesViewModel::pairedIDText() const
{
    return paired ? text(*paired) : QString();
}

// Same convention as the error text: an empty string clears the paired id.
void DevicesViewModel::setPairedIDText(const QString& value)
{
    setPairedID(value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString()));
}

QString DevicesViewModel::trainerConnectionText() const
{
    switch (connectionValue) {
    case TrainerConnection::disconnected: return QStringLiteral("disconnected");
    case TrainerConnection::connecting: return QStringLiteral("connecting");
    case TrainerConnection::connected: return QStringLiteral("connected");
    }
    return {};
}

DeskANTPlusLine DevicesViewModel::antPlusLine() const
{
    if (!antPlus)
        return {};
    // Indexed by the numeric value of kind, so the names must keep the enum's order and there must
    // be one for each of its values.
    static const char* kinds[] = {"failed", "noStick", "needsKey", "starting", "ready"};
    return {QString::fromLatin1(kinds[static_cast<int>(antPlus->kind)]), text(antPlus->message())};
}

// Flattens an option for one role. The role matters beyond the option itself, since the pairing
// note and the use label depend on it.
DeskDeviceOptionLine DevicesViewModel::optionLine(DeviceType type, const DeviceOption& option) const
{
    DeskDeviceOptionLine line;
    line.id = text(option.id());
    line.name = text(option.name());
    line.source = sourceKind(option.source);
    line.inUse = option.inUse;
    // The views see 0 for an unknown signal; notNearby carries separately whether the device
    // counts as away.
    line.bars = option.bars.value_or(0);
    line.notNearby = option.notNearby;
    line.standIn = option.isTrainerStandIn(activeTrainer());
    // This is the record's own flag, not the same as inUse: the trainer's switched-off power
    // record is inactive yet in use while the trainer supplies power. A nearby option has no
    // record to ask.
    line.active = option.source != DeviceOption::Source::nearby && option.remembered.active;
    if (option.source == DeviceOption::Source::nearby) {
        // Roles are listed from two upwards; a device with a single role leaves the list empty.
        if (option.discovered.roles().size() >= 2)
            line.roles = roleList(boardRoles(option.discovered));
        if (const auto note = pairingNote(option.discovered, type))
            line.detail = text(*note);
    } else {
        // A trainer filling in shows just the trainer role, which explains why it appears under
        // power or cadence.
        if (line.standIn)
            line.roles.push_back(roleName(DeviceType::trainer));
        // Status notes are kept per device id, so a paired device that isn't in use in this role
        // shows none here.
        if (option.inUse) {
            const auto note = statuses.find(option.id());
            if (note != statuses.end())
                line.detail = text(note->second);
        }
    }
    // A device already in use is described, as in "KICKR CORE, in use"; the others get the text of
    // the action.
    line.useLabel = option.inUse && option.source != DeviceOption::Source::nearby
                        ? text(option.name()) + QStringLiteral(", in use")
                        : text(DeskDeviceSections::deskUseLabel(type, option.name()));
    return line;
}

// An unknown role gives a default card. live may be null, in which case the slot is worked out
// without a reading.
DeskDeviceSlotCard DevicesViewModel::slotFor(const QString& roleText, const DeskLiveReadings* live) const
{
    const auto type = role(roleText);
    if (!type)
        return {};
    const std::optional<DeskDeviceReading> value = live ? live->reading(*type) : std::nullopt;
    // The this-> is needed: the new variable is already in scope in its own initializer and would
    // hide the method.
    const DeskSlot slot = this->slot(*type, value);
    const auto state = toString(slot.state);
    DeskDeviceSlotCard card;
    card.type = roleText;
    card.state = QString::fromUtf8(state.data(), static_cast<qsizetype>(state.size()));
    // The flag lets QML tell a missing title from an empty one, which the string alone can't do.
    card.hasTitle = slot.title.has_value();
    card.title = slot.title ? text(*slot.title) : QString();
    card.line = text(slot.line);
    card.fromTrainer = slot.fromTrainer;
    if (slot.suggestion) {
        card.hasSuggestion = true;
        card.suggestion = optionLine(*type, *slot.suggestion);
    }
    // The reading goes to the slot and is copied to the card too, so state and shown value come
    // from the same reading.
    if (value) {
        card.hasReading = true;
        card.readingValue = text(value->value);
        card.readingUnit = text(value->unit);
    }
    return card;
}

// Keeps the order of options(), so the first line is the one in use if there is one. An unknown
// role gives an empty list.
QList<DeskDeviceOptionLine> DevicesViewModel::optionsFor(const QString& roleText) const
{
    QList<DeskDeviceOptionLine> list;
    if (const auto type = role(roleText)) {
        for (const auto& option : options(*type))
            list.push_back(optionLine(*type, option));
    }
    return list;
}

QList<DeskOwnedDeviceLine> DevicesViewModel::ownedDeviceList() const
{
    QList<DeskOwnedDeviceLine> list;
    for (const auto& device : ownedDevices())
        list.push_back({text(device.id), text(device.name), roleList(device.roles), device.inUse});
    return list;
}

QList<DeskNearbyDeviceLine> DevicesViewModel::nearbyDeviceList() const
{
    QList<DeskNearbyDeviceLine> list;
    for (const auto& device : nearbyDevices())
        list.push_back({text(device.id), text(device.name)});
    return list;
}

QList<DeskNearbyOptionLine> DevicesViewModel::nearbyRowList() const
{
    QList<DeskNearbyOptionLine> list;
    // Each row brings its own role, and optionLine must get that one for the note and label to
    // fit.
    for (const auto& [type, option] : nearbyRows())
        list.push_back({roleName(type), optionLine(type, option)});
    return list;
}

DeskDevicesHeaderLine DevicesViewModel::header(bool inRide) const
{
    const auto value = deskHeader(inRide);
    return {text(value.title), value.subtitle ? text(*value.subtitle) : QString()};
}

// The parameter which picks the text. An unknown role or an unknown key gives an empty string, so
// a misspelt key in QML shows up as blank text.
QString DevicesViewModel::roleText(const QString& roleText, const QString& which) const
{
    const auto type = role(roleText);
    if (!type)
        return {};
    if (which == QLatin1String("title"))
        return text(DeskDeviceSections::deskTitle(*type));
    if (which == QLatin1String("plural"))
        return text(DeskDeviceSections::deskPlural(*type));
    if (which == QLatin1String("blurb"))
        return text(DeskDeviceSections::deskBlurb(*type));
    if (which == QLatin1String("sourcesHint"))
        return text(DeskDeviceSections::deskSourcesHint(*type));
    if (which == QLatin1String("unit"))
        return text(DeskDeviceSections::unit(*type));
    return {};
}

QString DevicesViewModel::useLabel(const QString& roleText, const QString& name) const
{
    const auto type = role(roleText);
    return type ? text(DeskDeviceSections::deskUseLabel(*type, name.toStdString())) : QString();
}

// Returns a pointer into scanList, valid only until that list changes, or null if the id isn't in
// the current scan.
const DiscoveredDevice* DevicesViewModel::scanned(const std::string& id) const
{
    for (const auto& result : scanList) {
        if (result.id == id)
            return &result;
    }
    return nullptr;
}

// Does nothing if the role is unknown, the device has dropped out of the scan, or another pairing
// is still under way.
void DevicesViewModel::pairOption(const QString& roleText, const QString& id)
{
    const auto type = role(roleText);
    const auto* device = scanned(id.toStdString());
    if (!type || !device || pairing)
        return;
    // Copied before the call, because the pointer would dangle if scanList were replaced during
    // pairing.
    const DiscoveredDevice chosen = *device;
    pair(chosen, *type);
}

// Acts on the first option with this id. A nearby option is left alone, since starting a new
// pairing is the job of pairOption.
void DevicesViewModel::useOption(const QString& roleText, const QString& id)
{
    const auto type = role(roleText);
    if (!type || pairing)
        return;
    for (const auto& option : options(*type)) {
        if (option.id() != id.toStdString())
            continue;
        if (option.source == DeviceOption::Source::trainer) {
            useTrainer(*type);
        } else if (option.source == DeviceOption::Source::paired) {
            // An option in use whose record is not active (the trainer standing in) does nothing.
            if (option.remembered.active || !option.inUse) {
                const RememberedDevice device = option.remembered;
                toggle(device);
            }
        }
        return;
    }
}

// Copies the device and returns right after forget(), so the loop never goes on over a list that
// the call may have changed.
void DevicesViewModel::forgetDevice(const QString& id)
{
    for (const auto& device : ownedDevices()) {
        if (device.id == id.toStdString()) {
            const DeskOwnedDevice chosen = device;
            forget(chosen);
            return;
        }
    }
}

} // namespace tarvik
