/*
 * Drives the event ride from a repeating task and keeps the latest frame, rider rows and W/kg as
 * one snapshot. Each pass ticks, carries out the frame's camera request, stores the snapshot and
 * then signals; the getters build their texts and cards from it when read, so they agree with each
 * other. Dropping the event goes through the event ride, and the snapshot follows on the next
 * pass.
 */
#include "events/ride/DeskEventRideOverlay.h"

#include "events/DeskEventFormat.h"
#include "events/ride/DeskEventRide.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/controller/ActiveRideController.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QString checkName(std::optional<DeskPaceCheck> check)
{
    // No check gives an empty name, which is distinct from the three named results.
    if (!check)
        return {};
    switch (*check) {
    case DeskPaceCheck::below: return QStringLiteral("below");
    case DeskPaceCheck::onPace: return QStringLiteral("onPace");
    case DeskPaceCheck::above: break;
    }
    return QStringLiteral("above");
}

std::vector<double> gapsOf(const std::vector<NearbyRiderRow>& rows)
{
    std::vector<double> gaps;
    gaps.reserve(rows.size());
    for (const NearbyRiderRow& row : rows)
        gaps.push_back(row.gap);
    return gaps;
}

} // namespace

DeskEventRideOverlay::DeskEventRideOverlay(DeskEventRide* ride, Sources s, Scheduler& sch, QObject* parent)
    : QObject(parent), holder(ride), sources(std::move(s)), scheduler(sch)
{
    DeskNearbyRidersModel::Sources list;
    // The list reads the rows of the last pass and ignores the time it is given, so it shows the
    // same riders that the part and the cards count.
    list.rows = [this](Date) { return rows; };
    list.title = "Riders";
    // Taken from the member, because the parameter was already moved from in the initializer list.
    list.flag = sources.flag;
    list.ride = [] {
        DeskNearbyRidersModel::Ride shown;
        shown.stripShown = true;
        shown.lastActivity = Date(-1e12); // the distant past
        return shown;
    };
    ridersModel = std::make_unique<DeskNearbyRidersModel>(std::move(list), scheduler);
}

DeskEventRideOverlay::~DeskEventRideOverlay() = default;

void DeskEventRideOverlay::appear()
{
    // A second call while the loop runs starts no second one.
    if (!holder || loop.holdsWork())
        return;
    loop = scheduler.every(
        tickSeconds, [this] { pass(); }, true);
}

void DeskEventRideOverlay::disappear()
{
    // Stopped before the early returns, so no pass runs after this even if the event ride is gone
    // or the event is kept.
    loop.cancel();
    if (!holder)
        return;
    const ActiveRideController* ride = holder->ride();
    if (ride && ride->underway())
        return;
    // Reached with no ride linked as well as with one that has ended; it also takes the presence
    // out of the event.
    holder->setEvent(std::nullopt);
}

void DeskEventRideOverlay::keepRiding()
{
    // The snapshot is left alone here; the next pass, at most a tick later, finds no event and
    // clears it.
    if (holder)
        holder->setEvent(std::nullopt);
}

void DeskEventRideOverlay::endRide()
{
    // The event stays for now; disappear drops it once the ride is no longer underway.
    if (sources.stop)
        sources.stop();
}

void DeskEventRideOverlay::pass()
{
    if (!holder) {
        loop.cancel();
        return;
    }
    const DeskEventRideFrame frame = holder->tick(scheduler.now());
    // A request comes in one frame only, so without both camera functions it is dropped and not
    // repeated.
    if (frame.camera && sources.camera && sources.setCamera) {
        const VelmoraWorldCamera camera = sources.camera();
        if (*frame.camera == DeskEventRideFrame::Camera::overview && camera != VelmoraWorldCamera::overview)
            sources.setCamera(VelmoraWorldCamera::overview);
        else if (*frame.camera == DeskEventRideFrame::Camera::release && camera == VelmoraWorldCamera::overview)
            sources.setCamera(VelmoraWorldCamera::chase);
    }
    // Going from something to nothing signals once; later idle passes stay silent. A notice
    // without an event still counts as something to show.
    if (!frame.event && !frame.cancelled) {
        if (current) {
            current.reset();
            rows.clear();
            emit frameChanged();
        }
        return;
    }
    current = frame;
    // Rows and W/kg are refreshed before the signal, or readers would pair the new frame with old
    // riders. The rows are asked for at the scheduler's time, not on the event clock.
    rows = sources.rows ? sources.rows(scheduler.now()) : std::vector<NearbyRiderRow> {};
    wattsPerKg = sources.wattsPerKg ? sources.wattsPerKg() : std::nullopt;
    emit frameChanged();
}

QString DeskEventRideOverlay::shown() const
{
    if (!current)
        return QStringLiteral("none");
    // A ridden event wins over a notice.
    if (current->event)
        return QStringLiteral("layer");
    return current->cancelled ? QStringLiteral("notice") : QStringLiteral("none");
}

QString DeskEventRideOverlay::cancelledTitle() const
{
    return current && current->cancelled ? text(*current->cancelled) : QString();
}

DeskPenEvent DeskEventRideOverlay::penEvent() const
{
    if (!current || !current->event)
        return {};
    return {*current->event};
}

int DeskEventRideOverlay::warming() const
{
    // Never below one: no rows give 1, four rows give 4.
    return std::max(1, static_cast<int>(rows.size()));
}

double DeskEventRideOverlay::nowSeconds() const
{
    return current ? current->now.secondsSinceReferenceDate() : 0;
}

QString DeskEventRideOverlay::part() const
{
    if (!current || !current->event)
        return QStringLiteral("none");
    const DeskEvent& e = *current->event;
    // At the exact start time this no longer holds, and the time left decides. Both comparisons
    // use the frame's event clock, not the device's.
    if (e.startsAt > current->now)
        return rows.empty() ? QStringLiteral("none") : QStringLiteral("riders");
    if (DeskEventFormat::left(e, current->now))
        return QStringLiteral("panel");
    if (DeskEventFormat::isDone(e, current->now))
        return QStringLiteral("done");
    return QStringLiteral("none");
}

DeskEventPanelCard DeskEventRideOverlay::panel() const
{
    if (!current || !current->event)
        return {};
    const DeskEvent& e = *current->event;
    const Date now = current->now;
    QString icon = QStringLiteral("riders");
    // The group ride's look is the default; the other two kinds below replace it.
    QString light = QStringLiteral("#37B73E"), dark = light;
    if (e.kind == DeskEvent::Kind::workoutTogether) {
        icon = QStringLiteral("power");
        light = QStringLiteral("#6A3FC0");
        dark = QStringLiteral("#B58CFF");
    } else if (e.kind == DeskEvent::Kind::race) {
        icon = QStringLiteral("flag");
        light = QStringLiteral("#FF9500");
        dark = QStringLiteral("#FF9F0A");
    }
    const double left = DeskEventFormat::left(e, now).value_or(0);
    double progress = 0;
    // At least one minute is required, so the division is never by zero; an event without minutes
    // stays at 0. With 45 minutes, 900 s after the start is 900 / 2700, a third. Before the start
    // the fraction is negative and gives 0, and past the end it stops at 1.
    if (e.minutes && *e.minutes >= 1) {
        const double fraction = now.secondsSince(e.startsAt) / (*e.minutes * 60.0);
        progress = fraction > 0 ? std::min(fraction, 1.0) : 0;
    }
    const DeskEventPanelStatus status = DeskEventFormat::panelStatus(e, gapsOf(rows), wattsPerKg, current->dropped);
    // Filled by position in the order of the fields. Four of them are strings, so swapping two
    // would still compile and show the wrong text.
    const DeskEventPanelStatusLine statusLine {status.dropped, text(status.label), text(status.value),
                                               checkName(status.check),
                                               status.check ? text(DeskEventFormat::text(*status.check)) : QString()};
    // Rounded up, so 0.3 s left still counts as one second and zero shows only when no time is
    // left.
    return {text(DeskEventFormat::panelEyebrow(e)), icon, light, dark, text(e.title), text(rideClockTime(std::ceil(left))),
            progress, statusLine};
}

DeskEventDoneCard DeskEventRideOverlay::done() const
{
    if (!current || !current->event)
        return {};
    const DeskEvent& e = *current->event;
    // The finish line gets the plain row count, which may be 0, unlike warming.
    return {text(DeskEventFormat::kind(e.kind) + " · " + StringTable::lookup("Done")), text(e.title),
            text(DeskEventFormat::doneLine(e, static_cast<int>(rows.size())))};
}

} // namespace tarvik
