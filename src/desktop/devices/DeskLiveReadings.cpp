/*
 * Turns the stream of trainer samples into a map of short texts per role and signals when that map
 * changes. A sample is either taken at once or parked in `waiting` until the current half second
 * is over; taking it stores it with its time and rebuilds the map. A repeating timer rebuilds the
 * map from the same stored sample, so values can expire without new data. The query methods read
 * only the finished map and the connection state passed to them.
 */
#include "desktop/devices/DeskLiveReadings.h"

#include "foundation/StringTable.h"

namespace tarvik {

namespace {

constexpr double throttleSeconds = 0.5;

} // namespace

DeskLiveReadings::DeskLiveReadings(std::shared_ptr<TrainerService> trainer, Scheduler& scheduler, QObject* parent)
    : QObject(parent), service(std::move(trainer)), scheduler(scheduler)
{
    samples = service->samples().subscribe([this](const TrainerSample& value) {
        // The newest value of each 500 ms interval: the first at once, later ones at the interval's end.
        const double now = this->scheduler.continuousSeconds();
        // Samples at 0, 0.1 and 0.3 s: the first is taken, the second schedules work for 0.5 s,
        // the third replaces it in `waiting` and is the one taken at 0.5 s.
        if (!throttle.holdsWork() && (!lastTaken || now - *lastTaken >= throttleSeconds)) {
            take(value);
            return;
        }
        waiting = value;
        if (!throttle.holdsWork()) {
            const double wait = lastTaken ? std::max(0.0, throttleSeconds - (now - *lastTaken)) : 0.0;
            throttle = this->scheduler.after(wait, [this] {
                // Must come first: as long as the handle holds work, new samples are only parked
                // and nothing further gets scheduled.
                throttle.release();
                if (waiting) {
                    const TrainerSample next = *waiting;
                    waiting.reset();
                    take(next);
                }
            });
        }
    });
    timer = scheduler.every(
        1.0, [this] { refresh(); }, true);
}

std::shared_ptr<DeskLiveReadings> DeskLiveReadings::shared(const std::shared_ptr<TrainerService>& trainer, Scheduler& scheduler)
{
    // Held weakly: the instance lives while a page or the pill holds it, and never outlives the
    // scheduler it times itself by.
    static const TrainerService* keptService = nullptr;
    static std::weak_ptr<TrainerService> keptServiceAlive;
    static std::weak_ptr<DeskLiveReadings> kept;
    // A live instance owns its service, so the address compared here cannot have been reused by
    // another one. The scheduler is not compared; a live instance keeps the one it was made with.
    if (auto live = kept.lock(); live && keptService == trainer.get() && !keptServiceAlive.expired())
        return live;
    auto made = std::make_shared<DeskLiveReadings>(trainer, scheduler);
    keptService = trainer.get();
    keptServiceAlive = trainer;
    kept = made;
    return made;
}

void DeskLiveReadings::take(const TrainerSample& value)
{
    // The continuous clock spaces the takes, while the date stored below is what the age of a
    // value is measured against.
    lastTaken = scheduler.continuousSeconds();
    sample = value;
    receivedAt = scheduler.now();
    refresh();
}

void DeskLiveReadings::refresh()
{
    std::map<DeviceType, DeskDeviceReading> next;
    for (DeviceType type : {DeviceType::trainer, DeviceType::heartRate, DeviceType::power, DeviceType::cadence,
                            DeviceType::controller}) {
        if (auto reading = DeskDeviceReading::make(type, sample, receivedAt, scheduler.now()))
            next.emplace(type, *reading);
    }
    // A steady 142 bpm ends here every second, without a new revision or a signal.
    if (next == current)
        return;
    current = std::move(next);
    // Raised before the signal, so a handler that reads the revision sees the new number.
    ++revisionValue;
    emit readingsChanged();
}

std::optional<DeskDeviceReading> DeskLiveReadings::reading(DeviceType type) const
{
    const auto found = current.find(type);
    if (found == current.end())
        return std::nullopt;
    return found->second;
}

bool DeskLiveReadings::isLive(DeviceType type, TrainerConnection trainer) const
{
    if (type == DeviceType::trainer)
        return trainer == TrainerConnection::connected;
    return reading(type).has_value();
}

std::string DeskLiveReadings::pillTooltip(DeviceType type, const std::vector<RememberedDevice>& devices,
                                          TrainerConnection trainer) const
{
    std::string name = label(type);
    // The first active device remembered for the role gives the name; without one the role's
    // general label stays.
    for (const auto& device : devices) {
        if (device.type == type && device.active) {
            name = device.name;
            break;
        }
    }
    if (const auto value = reading(type))
        return name + ": " + value->value + " " + value->unit;
    // Only the trainer can still be live here, since any other role is live through a reading and
    // has returned above.
    return isLive(type, trainer) ? localizedText("%@: connected", name) : localizedText("%@: not connected", name);
}

} // namespace tarvik
