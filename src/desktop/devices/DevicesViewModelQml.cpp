// The QML face of the devices model: records as maps, roles by their raw values.
#include "desktop/devices/DevicesViewModel.h"

#include "desktop/devices/DeskDeviceSections.h"
#include "devices/TrainerConnector.h"

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString roleName(DeviceType type)
{
    const auto raw = toString(type);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

std::optional<DeviceType> role(const QString& name)
{
    DeviceType type;
    if (!parse(name.toStdString(), &type))
        return std::nullopt;
    return type;
}

QString sourceKind(DeviceOption::Source source)
{
    switch (source) {
    case DeviceOption::Source::paired: return QStringLiteral("paired");
    case DeviceOption::Source::trainer: return QStringLiteral("trainer");
    case DeviceOption::Source::nearby: return QStringLiteral("nearby");
    }
    return {};
}

QVariantList roleList(const std::vector<DeviceType>& roles)
{
    QVariantList list;
    for (DeviceType type : roles)
        list.push_back(roleName(type));
    return list;
}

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

QVariantMap DevicesViewModel::antPlusStatusMap() const
{
    if (!antPlus)
        return {};
    static const char* kinds[] = {"failed", "noStick", "needsKey", "starting", "ready"};
    return {{"kind", QString::fromLatin1(kinds[static_cast<int>(antPlus->kind)])}, {"message", text(antPlus->message())}};
}

QVariantMap DevicesViewModel::optionMap(DeviceType type, const DeviceOption& option) const
{
    QVariantMap map {{"id", text(option.id())},
                     {"name", text(option.name())},
                     {"source", sourceKind(option.source)},
                     {"inUse", option.inUse},
                     {"bars", option.bars.value_or(0)},
                     {"notNearby", option.notNearby},
                     {"standIn", option.isTrainerStandIn(activeTrainer())},
                     {"active", option.source != DeviceOption::Source::nearby && option.remembered.active}};
    QVariantList roles;
    QString detail;
    if (option.source == DeviceOption::Source::nearby) {
        if (option.discovered.roles().size() >= 2)
            roles = roleList(boardRoles(option.discovered));
        if (const auto note = pairingNote(option.discovered, type))
            detail = text(*note);
    } else {
        if (option.isTrainerStandIn(activeTrainer()))
            roles.push_back(roleName(DeviceType::trainer));
        if (option.inUse) {
            const auto note = statuses.find(option.id());
            if (note != statuses.end())
                detail = text(note->second);
        }
    }
    map.insert("roles", roles);
    map.insert("detail", detail);
    map.insert("useLabel", option.inUse && option.source != DeviceOption::Source::nearby
                               ? text(option.name()) + QStringLiteral(", in use")
                               : text(DeskDeviceSections::deskUseLabel(type, option.name())));
    return map;
}

QVariantMap DevicesViewModel::slotFor(const QString& roleText, const QVariant& reading) const
{
    const auto type = role(roleText);
    if (!type)
        return {};
    std::optional<DeskDeviceReading> value;
    if (reading.isValid() && !reading.isNull()) {
        const auto map = reading.toMap();
        if (map.contains("value"))
            value = DeskDeviceReading {map.value("value").toString().toStdString(), map.value("unit").toString().toStdString()};
    }
    const DeskSlot slot = this->slot(*type, value);
    const auto state = toString(slot.state);
    QVariantMap map {{"type", roleText},
                     {"state", QString::fromUtf8(state.data(), static_cast<qsizetype>(state.size()))},
                     {"hasTitle", slot.title.has_value()},
                     {"title", slot.title ? text(*slot.title) : QString()},
                     {"line", text(slot.line)},
                     {"fromTrainer", slot.fromTrainer}};
    if (slot.suggestion)
        map.insert("suggestion", optionMap(*type, *slot.suggestion));
    return map;
}

QVariantList DevicesViewModel::optionsFor(const QString& roleText) const
{
    QVariantList list;
    if (const auto type = role(roleText)) {
        for (const auto& option : options(*type))
            list.push_back(optionMap(*type, option));
    }
    return list;
}

QVariantList DevicesViewModel::ownedDeviceList() const
{
    QVariantList list;
    for (const auto& device : ownedDevices())
        list.push_back(QVariantMap {{"id", text(device.id)}, {"name", text(device.name)}, {"roles", roleList(device.roles)}, {"inUse", device.inUse}});
    return list;
}

QVariantList DevicesViewModel::nearbyDeviceList() const
{
    QVariantList list;
    for (const auto& device : nearbyDevices())
        list.push_back(QVariantMap {{"id", text(device.id)}, {"name", text(device.name)}});
    return list;
}

QVariantList DevicesViewModel::nearbyRowList() const
{
    QVariantList list;
    for (const auto& [type, option] : nearbyRows())
        list.push_back(QVariantMap {{"role", roleName(type)}, {"option", optionMap(type, option)}});
    return list;
}

QVariantMap DevicesViewModel::header(bool inRide) const
{
    const auto value = deskHeader(inRide);
    return {{"title", text(value.title)}, {"subtitle", value.subtitle ? text(*value.subtitle) : QString()}};
}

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

const DiscoveredDevice* DevicesViewModel::scanned(const std::string& id) const
{
    for (const auto& result : scanList) {
        if (result.id == id)
            return &result;
    }
    return nullptr;
}

void DevicesViewModel::pairOption(const QString& roleText, const QString& id)
{
    const auto type = role(roleText);
    const auto* device = scanned(id.toStdString());
    if (!type || !device || pairing)
        return;
    const DiscoveredDevice chosen = *device;
    pair(chosen, *type);
}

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
