/*
 * Turns each ride state handed to update() into finished values for the views, and turns keys and
 * buttons into calls of the host's actions. update() replaces the inputs, brings totals and climbs
 * up to date, rebuilds the cards and controls, then runs frame() for the values that glide between
 * updates. Most results pass through assign(), which signals only on a difference, so rebuilding
 * too often costs work but causes no needless redraw. The controls' fade runs alongside: activity
 * reveals them and restarts one hide task, and the cards are rebuilt when they appear or hide
 * because their details depend on it.
 */
#include "ride/hud/live/RideHUDModel.h"

#include "ride/hud/live/RideHUDValues.h"

#include "foundation/FailureNote.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/courses/RouteGradeBand.h"
#include "ride/hud/DeskClimbCard.h"
#include "ride/hud/DeskRideSteps.h"
#include "ride/hud/RideCourseReadings.h"
#include "ride/hud/live/DeskClimbTop.h"
#include "ride/hud/live/RideHUDCards.h"
#include "ride/hud/live/RideHUDPreset.h"
#include "ride/hud/live/RideHUDReading.h"
#include "ride/hud/live/RideHUDStep.h"
#include "ride/hud/live/RideHUDStatus.h"
#include "ride/hud/live/RideMotionVariant.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/hud/DeskCardMenu.h"
#include "ride/hud/RideClimbWatch.h"
#include "ride/hud/DeskPowerSmoothings.h"
#include "ride/hud/DeskRideTextSize.h"
#include "ride/hud/DeskRideViewChoices.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"
#include "ride/hud/DeskZoneMark.h"
#include "ride/hud/RideControlsReadout.h"
#include "ride/hud/RideHUDNotice.h"
#include "ride/hud/RidePowerPresets.h"
#include "ride/hud/RidePowerReading.h"
#include "ride/hud/RideReadings.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"
#include "ride/engine/RidePlanReadout.h"
#include "ride/engine/RideScrubReadout.h"
#include "training/TrainingZones.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

// The controls start shown with the countdown running from now. The first rebuild works on default
// inputs, so every card has a value before the first update(); the clocks stay empty until frame()
// runs.
RideHUDModel::RideHUDModel(std::shared_ptr<KeyValueStore> settings, Scheduler& scheduler, RideHUDActions actions,
                           QObject* parent)
    : QObject(parent), settings(std::move(settings)), scheduler(scheduler), actions(std::move(actions))
{
    fade.hintSeen = stored(RideControlsFade::hintKey) == "true";
    fade.shown = true;
    fade.lastActivity = scheduler.now();
    scheduleHide();
    rebuild();
}

RideHUDModel::~RideHUDModel() = default;

// A missing key and a failed read both come back as an empty string, so a caller can't tell them
// apart.
std::string RideHUDModel::stored(std::string_view key) const
{
    try {
        return settings->read(key).value_or("");
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read a ride screen setting");
        return {}; // an unreadable store reads as the defaults
    }
}

void RideHUDModel::store(std::string_view key, std::string_view value)
{
    try {
        settings->write(key, value);
    } catch (const std::exception&) {
        FailureNote::caught("keep a ride screen setting");
        // The choice holds for this redraw only; the store keeps its old value.
    }
}

std::optional<std::string> RideHUDModel::courseID() const
{
    return in.route ? std::optional<std::string>(in.route->id) : std::nullopt;
}

// Without the rider's own zones, the standard set is built from the FTP alone. Cards, presets and
// the chart all take their zones from here, so they agree on where a zone begins.
TrainingZoneSet RideHUDModel::powerZones() const
{
    return in.zones ? in.zones->power(in.ftp) : TrainingZoneSet::power(in.ftp, Date());
}

void RideHUDModel::update(RideHUDInputs inputs)
{
    // Both are read before the inputs are replaced, since controlsPinned() looks at the pause and
    // the dropped trainer in them. Read later, they would equal the new values and the reveal at
    // the end would never run.
    const bool wasPinned = controlsPinned();
    const bool wasVisible = in.isVisible;
    in = std::move(inputs);
    riddenPlan.follow(in.state);
    if (in.records) {
        // A list shorter than last time means the records began anew, so the totals start from
        // empty. After 500 records, a list of 3 resets them; one of 501 carries on.
        if (in.records->size() < totalsRecordCount)
            totals = {};
        totals.consume(*in.records);
        totalsRecordCount = in.records->size();
    } else {
        totals = {};
        totalsRecordCount = 0;
    }
    // The climbs are found once per course.
    const auto id = courseID();
    // The course is compared by its id alone: another route under the same id keeps the old climbs
    // and the old route value. Leaving a course counts as a change too and empties both.
    if (id != climbsCourse) {
        climbsCourse = id;
        climbs = in.route ? ClimbDetector::climbs(*in.route) : std::vector<Climb>();
        routeValue = in.route ? QVariant::fromValue(*in.route) : QVariant();
        emit courseRouteChanged();
    }
    rebuild();
    // Sent on every update without a comparison, because profile() is put together on request and
    // there is no stored value to compare with.
    emit profileChanged();
    // Runs after the rebuild because the step fill depends on whether the step card is present.
    frame();
    // Unpinning reveals as well as pinning. A hide task that fires while the controls are pinned
    // isn't set again, so without this reveal the controls would stay up after a pause ends.
    if (wasVisible != in.isVisible || wasPinned != controlsPinned())
        revealControls();
}

void RideHUDModel::rebuild()
{
    rebuildClimb();
    rebuildSteps();
    rebuildCourse();
    rebuildCards();
    rebuildControls();
    rebuildPresets();
    rebuildViews();
    const auto size = DeskRideTextSizes::stored(settings->read(DeskRideTextSizes::key));
    assign(scale, DeskRideTextSizes::appliedScale(size, windowWidth, windowHeight), &RideHUDModel::textScaleChanged);
}

void RideHUDModel::rebuildCards()
{
    RideHUDCards::Look look;
    look.layout = DeskRideCardLayout::stored(settings->read(DeskRideCardLayout::key));
    look.smoothing = DeskPowerSmoothings::stored(settings->read(DeskPowerSmoothings::key));
    look.width = width;
    // Details show while the controls are up or the totals are pinned. Whatever changes either
    // flag, or the width, has to call this method afterwards.
    look.expanded = fade.shown || pinned;
    RideHUDCards cards = RideHUDCards::of(in, totals, powerZones(), look);
    assign(row, std::move(cards.row), &RideHUDModel::cardRowChanged);
    assign(power, std::move(cards.power), &RideHUDModel::powerCardChanged);
    assign(stats, std::move(cards.stats), &RideHUDModel::statCardsChanged);
}

void RideHUDModel::rebuildControls()
{
    RideHUDStatus::Look look;
    look.view = rideView();
    look.canSwitchView = DeskRideViews::other(look.view, courseID(), DeskRideViews::ownIn3D(*settings)).has_value();
    // Takes the climb-top toast as it stands at this moment, so the toast has to be settled before
    // the controls are rebuilt.
    look.climbTopped = !topped.isEmpty();
    RideHUDStatus status = RideHUDStatus::of(in, look);
    assign(controlsRow, std::move(status.controls), &RideHUDModel::controlsChanged);
    assign(banner, std::move(status.notice), &RideHUDModel::noticeChanged);
    assign(pause, std::move(status.pause), &RideHUDModel::pauseCardChanged);
}

void RideHUDModel::rebuildPresets()
{
    QList<RideHUDPreset> rows;
    RideHUDPresetPanel head;
    // Without a base target, or a host that can set one, the rows and the head stay at their
    // defaults. The comparison at the end then clears a panel that was showing.
    if (in.state.powerTargetBaseWatts && actions.setPowerTarget) {
        const auto text = settings->read(RidePowerPresets::key).value_or(std::string(RidePowerPresets::standard));
        for (auto p : RidePowerPreset::offered(RidePowerPresets::percents(text), in.ftp, powerZones())) {
            // A row is current only under ERG and on an exact match. With a 150 W target, the 150
            // W row is current and has no save label, while a 200 W row offers to save the 150 W
            // in its slot.
            p.isCurrent = in.state.ergEnabled && in.state.targetWatts && *in.state.targetWatts == p.watts;
            const auto target = in.state.targetWatts;
            RideHUDPreset row;
            row.slot = p.slot;
            row.percent = p.percent;
            row.watts = p.watts;
            row.zone = p.zone;
            row.zoneText = hudText(DeskZoneMark::text(p.zone));
            row.zoneSlot = *DeskZoneMark::colorSlot(p.zone);
            row.isCurrent = p.isCurrent;
            row.target = hudOptionalInt(target);
            row.label = QString("%1% · %2 W").arg(p.percent).arg(p.watts);
            row.saveLabel = target && *target != p.watts ? hudText(RidePowerPresets::saveLabel(*target)) : QString();
            rows.push_back(row);
        }
        head.ftp = QString("FTP %1 W").arg(in.ftp);
        head.disabled = in.trainerDropped;
        head.hasSettings = static_cast<bool>(actions.openPresetSettings);
    }
    // Rows and head share one signal, so both are replaced before it is sent and a view never
    // reads new rows beside an old head.
    if (rows != presetRows || !(head == presetHead)) {
        presetRows = rows;
        presetHead = head;
        emit presetsChanged();
    }
}

// This and the getters below read the store on each call and keep no copy. Views ask again only on
// viewSectionsChanged, so a changed choice needs that signal to be seen.
DeskRideView RideHUDModel::rideView() const { return DeskRideViews::shown(*settings, courseID()); }
QString RideHUDModel::rideViewText() const { return hudText(toString(rideView())); }
QString RideHUDModel::mapStyleText() const { return hudText(toString(DeskRideViews::style(*settings))); }
QString RideHUDModel::mapRangeText() const { return hudText(toString(DeskRideViews::range(*settings))); }
bool RideHUDModel::worldNight() const { return DeskWorldLook::isNight(stored(DeskWorldLook::key), dark); }

bool RideHUDModel::controlsPinned() const
{
    return in.state.isPaused || in.trainerDropped || panelOpen || hovering || assistive || keyboard;
}

void RideHUDModel::setAssistiveNavigation(bool on)
{
    if (assistive == on)
        return;
    assistive = on;
    emit assistiveChanged();
    pinnedMayHaveChanged();
}

void RideHUDModel::setKeyboardNavigation(bool on)
{
    if (keyboard == on)
        return;
    keyboard = on;
    emit assistiveChanged();
    pinnedMayHaveChanged();
}

// With the card row ending at x 900 and y 120 and the panel starting at x 930 and y 16, the gap is
// 30 and the result 120 - 16 + 8 = 112. From x 939 on it is 0. Before either frame is known, both
// are empty and the result is 8.
double RideHUDModel::stripMinY(const QRectF& cardRow, const QRectF& nearby)
{
    const double gap = nearby.left() - cardRow.right();
    if (gap >= 39)
        return 0;
    return cardRow.bottom() - nearby.top() + 8;
}

void RideHUDModel::setCardRowFrame(const QRectF& frame) { setFrame(cardRowFrame, frame); }
void RideHUDModel::setNearbyFrame(const QRectF& frame) { setFrame(nearbyFrame, frame); }

void RideHUDModel::setFrame(QRectF& field, const QRectF& frame)
{
    if (field == frame)
        return;
    // Compares the result, not the frame: a card row that grows but still leaves the gap of 39
    // points changes nothing for the strip and sends no signal.
    const double before = emoteStripMinY();
    field = frame;
    if (emoteStripMinY() != before)
        emit emoteStripMinYChanged();
}

QVariant RideHUDModel::yourWattsPerKg() const
{
    // After a dropout the latest record may still hold a power, but it no longer tells what the
    // rider does now, so none is given.
    if (in.trainerDropped || !in.state.latest || !in.state.latest->powerWatts)
        return {};
    return *in.state.latest->powerWatts / RideReadings::clampedWeight(in.riderWeightKG);
}

void RideHUDModel::revealControls()
{
    const bool was = fade.shown;
    // Each call moves the deadline, but cards and signal follow only when the controls were
    // hidden. Pointer movement can therefore call this freely.
    fade.reveal(scheduler.now());
    scheduleHide();
    if (!was) {
        rebuildCards();
        emit fadeChanged();
    }
}

void RideHUDModel::scheduleHide()
{
    // Only one hide task may wait. An earlier one left running would fire at the old deadline, in
    // spite of newer activity.
    hideTask.cancel();
    if (!fade.shown)
        return;
    // A deadline already 2 seconds past gives a wait of 0, never a negative one.
    const double wait = std::max(0.0, fade.deadline().secondsSince(scheduler.now()));
    hideTask = scheduler.after(wait, [this] {
        if (!fade.expire(scheduler.now(), controlsPinned(), *settings))
            return; // pinned: the controls stay until the next reveal
        rebuildCards();
        emit fadeChanged();
        if (in.isVisible)
            emit cursorHideRequested();
    });
}

void RideHUDModel::pinnedMayHaveChanged()
{
    // For the pins set on the display itself, such as hovering or keyboard use; call it after
    // changing the flag. Losing the last pin also reveals, which starts a fresh countdown.
    const bool now = controlsPinned();
    if (now != lastPinned) {
        lastPinned = now;
        revealControls();
    }
}

bool RideHUDModel::keyPressed(const QString& text)
{
    const bool canSwitch = DeskRideViews::other(rideView(), courseID(), DeskRideViews::ownIn3D(*settings)).has_value();
    return perform(RideAction::forKey(text.toStdString(), canSwitch));
}

// True means the key is used up, even where the action could do nothing, as with a camera that
// isn't bound. False leaves the key to others: no action, or an emote without a shared world.
bool RideHUDModel::perform(std::optional<RideAction> action)
{
    if (!action)
        return false;
    using K = RideAction::Kind;
    switch (action->kind) {
    case K::togglePause:
        pauseResume();
        revealControls();
        return true;
    // One press does one thing, in this order: drop a picked emote target, else close the open
    // panel, else minimize the ride.
    case K::dismiss:
        if (emotes.clearTarget && emotes.clearTarget())
            return true;
        if (panelOpen)
            closeViewPanel();
        else
            minimize();
        return true;
    case K::plus:
    case K::minus:
        adjust(action->kind == K::plus ? 1 : -1);
        revealControls();
        return true;
    case K::pinTotals:
        // No reveal is needed here, as the pin alone expands the cards.
        pinned = !pinned;
        emit totalsPinnedChanged();
        rebuildCards();
        return true;
    case K::night:
        toggleNight();
        revealControls();
        return true;
    case K::switchView:
        if (auto other = DeskRideViews::other(rideView(), courseID(), DeskRideViews::ownIn3D(*settings))) {
            DeskRideViews::save(*other, courseID(), *settings);
            rebuildControls();
            rebuildViews();
        }
        revealControls();
        return true;
    case K::nextCamera:
        if (camera.get && camera.set && camera.next) {
            const int next = camera.next(camera.get());
            camera.set(next >= 0 && next <= 3 ? next : 0); // a camera outside the four is the chase
        }
        return true;
    case K::emote:
        if (!emotes.send)
            return false;
        emotes.send(action->emote);
        return true;
    }
    return false;
}

void RideHUDModel::setWidth(double w)
{
    if (width == w)
        return;
    width = w;
    rebuildCards();
}

void RideHUDModel::setWindowSize(double w, double h)
{
    windowWidth = w;
    windowHeight = h;
    const auto size = DeskRideTextSizes::stored(settings->read(DeskRideTextSizes::key));
    assign(scale, DeskRideTextSizes::appliedScale(size, w, h), &RideHUDModel::textScaleChanged);
}

void RideHUDModel::frame()
{
    const Date now = scheduler.now();
    // The eased position trails the reported one. With 100 s reported, 99.4 eased and 90 ridden,
    // the easing is -0.6 and the clock reads from 89.4. The clamp keeps the clock from running
    // ahead of the time ridden or trailing it by more than a second, even when a skip makes the
    // plan jump.
    const double elapsed = DeskRideProfile::markerElapsed(in.motion, in.state, now);
    // The clock shows the time ridden, eased as the plan's position is; a skip moves only the plan.
    const double easing = std::clamp(elapsed - in.state.elapsed, -1.0, 0.0);
    QString e = hudText(rideClockTime(in.state.ridden + easing));
    QString r = in.state.isOpenEnded ? QString() : hudText("\u2212" + rideClockTime(in.state.total - elapsed));
    if (e != elapsedClock || r != remainingClock) {
        elapsedClock = e;
        remainingClock = r;
        emit clocksChanged();
    }
    // The marker stands at the time ridden too, as the chart's records and its plan as ridden do.
    const double m = DeskRideProfile::markerX(in.state.ridden + easing, DeskRideProfile::span(in.state), 1);
    double fill = 0;
    if (!stepsCard.isEmpty() && in.schedule) {
        // The step is chosen by the reported time and filled by the eased one. An index at or past
        // the count is not looked up, and the fill stays 0.
        const RideStepsWindow w(in.schedule->segments, in.state.elapsed);
        if (w.current < w.count)
            fill = DeskRideSteps::progress(in.schedule->segments[static_cast<std::size_t>(w.current)], elapsed);
    }
    if (m != marker || fill != stepFill) {
        marker = m;
        stepFill = fill;
        emit markerChanged();
    }
}

// The records are passed as the host's pointer, not copied, so a profile must not be kept beyond
// the next update.
DeskRideProfile RideHUDModel::profile() const
{
    DeskRideProfile p;
    if (in.schedule)
        p.schedule = riddenPlan.cut(*in.schedule);
    p.state = in.state;
    p.records = in.records;
    p.ftp = in.ftp;
    p.zones = powerZones();
    if (in.zones)
        p.heartRateZones = in.zones->heartRate();
    return p;
}

QString RideHUDModel::profileLabel() const { return hudText(DeskRideProfile::accessibilityLabel(in.state)); }

void RideHUDModel::pauseResume()
{
    // The lock comes from the last rebuilt controls row, so the key and the button obey the same
    // state. It covers a finished ride as well as a dropped trainer, whereas adjust() below checks
    // only the trainer.
    if (actions.pauseResume && !controlsRow.locked)
        actions.pauseResume();
}
void RideHUDModel::adjust(int step)
{
    if (actions.adjust && !in.trainerDropped)
        actions.adjust(step);
}
void RideHUDModel::toggleErg()
{
    if (actions.toggleErg) actions.toggleErg();
}
void RideHUDModel::skip()
{
    if (actions.skip && !controlsRow.locked && !in.state.isOpenEnded && canSkip())
        actions.skip();
}
void RideHUDModel::stop()
{
    if (actions.stop) actions.stop();
}
void RideHUDModel::reconnect()
{
    if (actions.reconnect) actions.reconnect();
}
void RideHUDModel::minimize()
{
    if (actions.minimize) actions.minimize();
}

// Marks nothing as current itself; the mark moves once an update reports the new target.
void RideHUDModel::setPreset(int watts)
{
    if (actions.setPowerTarget && !in.trainerDropped)
        actions.setPowerTarget(watts);
}

void RideHUDModel::savePreset(int watts, int slot)
{
    const auto text = settings->read(RidePowerPresets::key).value_or(std::string(RidePowerPresets::standard));
    store(RidePowerPresets::key, RidePowerPresets::saving(watts, slot, in.ftp, text));
    // The rows are read back from the store rather than taken from the new text, so they show what
    // the store holds.
    rebuildPresets();
}

void RideHUDModel::resetPresets()
{
    store(RidePowerPresets::key, RidePowerPresets::standard);
    rebuildPresets();
}

void RideHUDModel::openPresetSettings()
{
    if (actions.openPresetSettings) actions.openPresetSettings();
}

void RideHUDModel::pointerActivity() { revealControls(); }
void RideHUDModel::keyboardActivity() { revealControls(); }

void RideHUDModel::setHoveringControls(bool on)
{
    if (hovering == on)
        return;
    hovering = on;
    pinnedMayHaveChanged();
}

bool RideHUDModel::ownCourse() const { return DeskRideViews::isOwn(courseID()); }
bool RideHUDModel::ownIn3D() const { return DeskRideViews::ownIn3D(*settings); }

} // namespace tarvik
