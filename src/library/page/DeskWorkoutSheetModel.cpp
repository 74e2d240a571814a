/*
 * Backs the workout sheet with values derived from one catalogue workout and the rider's FTP and
 * zones. The step list is built once and shared by the list, the hover rules and the profile
 * drawing, so a row index means the same step in each of them. Pointer events from the list or the
 * profile end in one hover value, which in turn picks the spans the profile highlights. Battery
 * ticks and like changes arrive from outside and are passed on as change signals.
 */
#include "library/page/DeskWorkoutSheetModel.h"

#include "foundation/Publisher.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskCategory.h"
#include "library/desk/DeskEffort.h"
#include "library/desk/DeskWorkoutCardRules.h"
#include "library/desk/DeskWorkoutSheetRules.h"
#include "library/desk/DeskZoneBarModel.h"
#include "ride/analysis/RideFormat.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>
#include <cctype>

namespace tarvik {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string trimmed(const std::string& text)
{
    // Text of nothing but whitespace leaves first at the end and last at the beginning, so the
    // comparison yields an empty string instead of a reversed range. The unsigned char parameter
    // matters because std::isspace is undefined for negative values, which UTF-8 bytes can be in a
    // signed char.
    const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c) != 0; }).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

DeskWorkoutSheetModel::DeskWorkoutSheetModel(CatalogWorkout item, int ftp, TrainingZoneSet zones,
                                             std::shared_ptr<WorkoutLikes> likes, bool canStart, Actions sheetActions,
                                             std::function<std::optional<Battery>()> reader,
                                             Publisher<std::monostate>* batteryTicks, QObject* parent)
    : QObject(parent), shown(std::move(item)), ftpWatts(ftp), zoneSet(std::move(zones)), likeStore(std::move(likes)),
      startable(canStart), actions(std::move(sheetActions)), readBattery(std::move(reader))
{
    stepList = DeskBlockRow::rows(shown.workout, ftpWatts, zoneSet);
    const DeskCategory kind = DeskCategories::of(shown);
    titleOfCategory = q(DeskCategories::title(kind));
    rawCategory = q(std::string(DeskCategories::rawValue(kind)));
    const WorkoutDifficulty level = DeskEffort::level(shown);
    effort = static_cast<int>(level);
    effortLabel = q(tarvik::difficultyLabel(level));
    if (const auto name = DeskWorkoutSheetRules::author(shown))
        authorLine = q(DeskWorkoutSheetRules::byLine(*name));
    if (likeStore)
        connect(likeStore.get(), &WorkoutLikes::changed, this, &DeskWorkoutSheetModel::likesChanged);
    // Takes a first reading at once, so the battery note doesn't have to wait for a tick.
    refreshBattery();
    if (batteryTicks)
        batterySubscription = batteryTicks->subscribe([this](const std::monostate&) { refreshBattery(); });
}

DeskWorkoutSheetModel::~DeskWorkoutSheetModel() = default;

void DeskWorkoutSheetModel::setHover(std::optional<DeskStepHover> value)
{
    // The pointer can report the same step many times; only a real change emits, so bindings
    // aren't rerun for nothing.
    if (hovered == value)
        return;
    hovered = value;
    emit hoverChanged();
}

QString DeskWorkoutSheetModel::title() const
{
    return q(shown.workout.name);
}

QString DeskWorkoutSheetModel::description() const
{
    return q(trimmed(shown.workout.description.value_or(std::string())));
}

QString DeskWorkoutSheetModel::ftpLabel() const
{
    return q(DeskWorkoutSheetRules::ftpLabel(ftpWatts));
}

QList<DeskSheetStat> DeskWorkoutSheetModel::stats() const
{
    const WorkoutMetrics& m = shown.metrics;
    auto stat = [](const std::string& value, const std::string& label, const char* color) {
        return DeskSheetStat {q(value), q(label), QString::fromLatin1(color)};
    };
    return {stat(durationLabel(m.duration), localizedText("Duration"), "ink"),
            stat(DeskWorkoutSheetRules::tssText(m.tss), "TSS", "dayBolt"),
            stat(RideStat::decimal(m.intensityFactor, 2), localizedText("Intensity factor"), "ink"),
            stat(DeskWorkoutSheetRules::averagePowerText(shown.workout, ftpWatts), localizedText("Average power"), "ink")};
}

QList<DeskZoneShare> DeskWorkoutSheetModel::zoneSegments() const
{
    QList<DeskZoneShare> list;
    const DeskZoneBarModel bar(zoneSet.plannedDurations(shown.workout, ftpWatts), zoneSet.names);
    for (const auto& s : bar.segments)
        list.append({s.index, s.share, q(s.label), q(s.percent), q(s.help)});
    return list;
}

QList<DeskSheetStep> DeskWorkoutSheetModel::rows() const
{
    return DeskSheetStep::of(stepList);
}

bool DeskWorkoutSheetModel::showsBattery() const
{
    // A missing reading is passed on as an empty percent, not as 0, which would look like a flat
    // battery.
    return DeskWorkoutSheetRules::showsBatteryNote(startable, battery ? std::optional(battery->percent) : std::nullopt,
                                                   battery && battery->charging, shown.metrics.duration);
}

QString DeskWorkoutSheetModel::batteryHeadline() const
{
    return q(DeskWorkoutSheetRules::batteryHeadline());
}

QString DeskWorkoutSheetModel::batteryDetail() const
{
    return battery ? q(DeskWorkoutSheetRules::batteryDetail(battery->percent, shown.metrics.duration)) : QString();
}

bool DeskWorkoutSheetModel::showsSave() const
{
    // The other like methods test this first, and it is what lets them dereference remoteId and
    // likeStore. A workout without a remote id, or likes not yet loaded, therefore reads as not
    // liked and not pending.
    return shown.remoteId && likeStore && likeStore->isLoaded();
}

bool DeskWorkoutSheetModel::liked() const
{
    return showsSave() && likeStore->state(*shown.remoteId, shown.likeCount).liked;
}

bool DeskWorkoutSheetModel::savePending() const
{
    return showsSave() && likeStore->pending().contains(*shown.remoteId);
}

QString DeskWorkoutSheetModel::saveTitle() const
{
    return q(DeskWorkoutCardRules::saveTitle(liked()));
}

void DeskWorkoutSheetModel::enterRow(int row)
{
    setHover(DeskStepHover::ofRow(row));
}

void DeskWorkoutSheetModel::leaveRow(int row)
{
    // Clears only its own hover: when the pointer goes from row 2 to row 3 and the enter of 3
    // arrives before the leave of 2, row 3 stays hovered.
    if (hovered && hovered->row == row)
        setHover(std::nullopt);
}

void DeskWorkoutSheetModel::enterChild(int row, int child)
{
    // The list shows a sub-step once for all repetitions, so none is named and hoverRep gives -1.
    setHover(DeskStepHover::ofChild(row, child, std::nullopt));
}

void DeskWorkoutSheetModel::leaveChild(int row)
{
    // Falls back to the enclosing row rather than to no hover.
    setHover(DeskStepHover::ofRow(row));
}

void DeskWorkoutSheetModel::pointAtProfile(double x, double width)
{
    const double time = DeskWorkoutSheetRules::profileTime(x, width, shown.workout.totalDuration());
    setHover(DeskStepHover::at(time, stepList));
}

void DeskWorkoutSheetModel::leaveProfile()
{
    setHover(std::nullopt);
}

void DeskWorkoutSheetModel::toggleSave()
{
    if (!showsSave() || savePending())
        return;
    auto likes = likeStore;
    const std::string remote = *shown.remoteId;
    const std::int64_t count = shown.likeCount;
    // The lambda captures copies and a share of the like store, not this, so closing the sheet
    // while the toggle runs doesn't leave it reading a destroyed model.
    TaskHandle<>::start([likes, remote, count]() -> QCoro::Task<> {
        auto work = likes->toggle(remote, count);
        co_await work;
    });
}

void DeskWorkoutSheetModel::start()
{
    if (startable && actions.start)
        actions.start();
}

void DeskWorkoutSheetModel::duplicate()
{
    if (actions.duplicate)
        actions.duplicate();
}

void DeskWorkoutSheetModel::close()
{
    if (actions.close)
        actions.close();
}

void DeskWorkoutSheetModel::refreshBattery()
{
    std::optional<Battery> reading = readBattery ? readBattery() : std::nullopt;
    // The fields are compared only when both readings exist: going from none to 40 percent counts
    // as a change, 40 to 40 with the same charging state doesn't.
    const bool same = reading.has_value() == battery.has_value() && (!reading || (reading->percent == battery->percent && reading->charging == battery->charging));
    // Stored before the signal, so that slots reading the properties see the new values.
    battery = reading;
    if (!same)
        emit batteryChanged();
}

DeskWorkoutProfile::Drawing DeskWorkoutSheetModel::profile(double width, double height) const
{
    DeskWorkoutProfile profile;
    profile.schedule = WorkoutSchedule(shown.workout);
    profile.ftp = ftpWatts;
    profile.zones = zoneSet;
    profile.ftpLine = true;
    profile.ftpLabel = DeskWorkoutSheetRules::ftpLabel(ftpWatts);
    profile.axis = true;
    if (hovered)
        profile.highlight = hovered->ranges(stepList);
    profile.bias = 1.0;
    profile.solid = true;
    return profile.draw(width, height);
}

} // namespace tarvik
