/*
 * Keeps what the pill shows: the last trainer connection, the remembered devices and the shared
 * live readings. use() wires up the sources, and each change from them raises the revision and
 * emits changed(). The role queries are plain calls without a notify signal, so a QML binding has
 * to read `revision` too in order to run again.
 */
#include "DevicesPillLogic.h"

#include "app/AppModel.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Error.h"

namespace tarvik {

namespace {

std::optional<DeviceType> roleOf(const QString& name)
{
    // Left unset on purpose of parse(), and read only after parse() has succeeded.
    DeviceType type;
    if (!parse(name.toStdString(), &type))
        return std::nullopt;
    return type;
}

} // namespace

DevicesPillLogic::DevicesPillLogic(QObject* parent) : QObject(parent) {}

void DevicesPillLogic::setAppModelObject(QObject* value)
{
    auto* model = qobject_cast<AppModel*>(value);
    if (app || !model)
        return;
    app = value;
    const AppEnvironment& environment = model->environment();
    if (environment.rememberedDevices && environment.trainer)
        use(environment.rememberedDevices, environment.trainer, model->scheduler());
    emit sourcesChanged();
}

void DevicesPillLogic::use(std::shared_ptr<LocalRememberedDevicesRepository> devicesRepository,
                           std::shared_ptr<TrainerService> trainer, Scheduler& scheduler)
{
    repository = std::move(devicesRepository);
    service = std::move(trainer);
    live = DeskLiveReadings::shared(service, scheduler);
    // Drops the link made by an earlier use(), so one change does not count twice. On the first
    // call the handle is empty and this does nothing.
    disconnect(readingsConnection);
    readingsConnection = connect(live.get(), &DeskLiveReadings::readingsChanged, this, [this] {
        ++revisionValue;
        emit changed();
    });
    // The current state is read and the devices loaded before subscribing, so the pill does not
    // have to wait for a first change.
    connection = service->connectionState();
    reload();
    connectionSubscription = service->connection().subscribe([this](const TrainerConnection& state) {
        connection = state;
        reload();
    });
}

void DevicesPillLogic::reload()
{
    // Calling this before use() is allowed and emits nothing.
    if (!repository)
        return;
    try {
        devices = repository->load();
    } catch (const std::exception& failure) {
        const auto* error = dynamic_cast<const Error*>(&failure);
        SupportLog::shared().note(SupportLog::Area::app,
                                  std::string("devices pill: load remembered failed: ") + (error ? error->description() : failure.what()));
        // Names from an earlier load are dropped, and the revision still rises below, so the
        // tooltips are asked for again without them.
        devices.clear();
    }
    ++revisionValue;
    emit changed();
}

QString DevicesPillLogic::trainerConnection() const
{
    switch (connection) {
    case TrainerConnection::disconnected: return QStringLiteral("disconnected");
    case TrainerConnection::connecting: return QStringLiteral("connecting");
    case TrainerConnection::connected: return QStringLiteral("connected");
    }
    return {};
}

QStringList DevicesPillLogic::roles() const
{
    QStringList list;
    for (DeviceType type : DeskLiveReadings::pillRoles) {
        const auto raw = toString(type);
        // Converted by its length, so the text needs no terminating null.
        list.push_back(QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
    }
    return list;
}

bool DevicesPillLogic::isLive(const QString& role) const
{
    const auto type = roleOf(role);
    // An unknown role, or a call before use(), counts as not live.
    return live && type && live->isLive(*type, connection);
}

QString DevicesPillLogic::value(const QString& role) const
{
    const auto type = roleOf(role);
    if (!live || !type)
        return {};
    const auto reading = live->reading(*type);
    // A role without a reading gives the same empty string as an unknown role.
    return reading ? QString::fromStdString(reading->value) : QString();
}

QString DevicesPillLogic::tooltip(const QString& role) const
{
    const auto type = roleOf(role);
    if (!live || !type)
        return {};
    return QString::fromStdString(live->pillTooltip(*type, devices, connection));
}

} // namespace tarvik
