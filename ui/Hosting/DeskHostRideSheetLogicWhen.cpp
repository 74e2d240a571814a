/*
 * Turns the draft's start, minutes and repeats into the texts and flags of the when step, and
 * writes edits back through change(). Several answers also depend on now(), so they can change
 * with the clock while the draft stays the same. Steps of the length go to DeskHostLength and
 * edits of the series to DeskRepeatEditor; a typed time is worked out here, in setTimeText().
 */
#include "DeskHostRideSheetLogic.h"

#include "events/DeskEventFormat.h"
#include "foundation/StringTable.h"
#include "hosting/DeskHostLength.h"
#include "hosting/DeskRepeatEditor.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include <QLocale>
#include <QTime>

// The when step of the host-a-ride sheet: the day and time, the length and the series.

namespace tarvik {

QString DeskHostRideSheetLogic::dateText() const
{
    return DeskEventFormat::date(value.start, now());
}

QString DeskHostRideSheetLogic::timeText() const
{
    return DeskEventFormat::time(value.start);
}

bool DeskHostRideSheetLogic::startPassed() const
{
    return DeskRepeatEditor::startPassed(value.start, now());
}

QString DeskHostRideSheetLogic::lengthText() const
{
    // While the length is the workout's, `minutes` is not read. The dereference relies on
    // lengthIsWorkouts() being true only with a workout set.
    if (value.lengthIsWorkouts())
        return QString::fromStdString(durationLabel(value.workout->totalDuration()));
    return QString::fromStdString(DeskEventFormat::length(value.minutes));
}

bool DeskHostRideSheetLogic::canShorten() const
{
    return DeskHostLength::canShorten(value.minutes);
}

bool DeskHostRideSheetLogic::canLengthen() const
{
    return DeskHostLength::canLengthen(value.minutes);
}

// Gives fixed names that setUnit() takes back, not text to show; weekLabel() and monthLabel() are
// the translated words. A draft without a series reads as "week".
QString DeskHostRideSheetLogic::unit() const
{
    return value.repeats && value.repeats->unit == DeskRepeat::Unit::month ? QStringLiteral("month") : QStringLiteral("week");
}

QString DeskHostRideSheetLogic::weekLabel() const
{
    return every() == 1 ? QString::fromStdString(StringTable::lookup("week", "repeat unit")) : QString::fromStdString(StringTable::lookup("weeks", "repeat unit"));
}

QString DeskHostRideSheetLogic::monthLabel() const
{
    return every() == 1 ? QString::fromStdString(StringTable::lookup("month", "repeat unit")) : QString::fromStdString(StringTable::lookup("months", "repeat unit"));
}

bool DeskHostRideSheetLogic::canDecrease() const
{
    return DeskRepeatEditor::canDecrease(value.repeats);
}

bool DeskHostRideSheetLogic::canIncrease() const
{
    return DeskRepeatEditor::canIncrease(value.repeats);
}

bool DeskHostRideSheetLogic::showsSummary() const
{
    return DeskRepeatEditor::showsSummary(value.repeats, value.start, now());
}

QString DeskHostRideSheetLogic::repeatLine() const
{
    return value.repeats ? DeskEventFormat::repeats(*value.repeats, value.start, false) : QString();
}

QStringList DeskHostRideSheetLogic::repeatDates() const
{
    QStringList out;
    if (!value.repeats)
        return out;
    // Read once, so that all the dates are worded against the same moment.
    const Date at = now();
    for (const Date& date : value.repeats->first(3, value.start, RideAnalysisLocale::calendar()))
        out.append(DeskEventFormat::date(date, at));
    return out;
}

// Takes seconds since the epoch, whereas a JavaScript Date counts milliseconds.
void DeskHostRideSheetLogic::setStart(double unixSeconds)
{
    change([unixSeconds](DeskHostDraft& d) { d.start = Date::fromUnix(unixSeconds); });
}

bool DeskHostRideSheetLogic::setTimeText(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    const QLocale locale = QLocale::system();
    QTime time;
    // The first format that fits wins, and the system's own short format goes first. "1830" fails
    // the forms with a separator and is read by the last one as 18:30. Each format is tried in the
    // system locale and then, upper-cased, in the C locale, so "7:05 pm" can be read even where
    // the system has other words for AM and PM.
    for (const QString& format : {locale.timeFormat(QLocale::ShortFormat), QStringLiteral("H:mm"), QStringLiteral("H.mm"),
                                  QStringLiteral("h:mm AP"), QStringLiteral("h:mmAP"), QStringLiteral("h AP"), QStringLiteral("HHmm")}) {
        time = locale.toTime(trimmed, format);
        if (!time.isValid())
            time = QLocale::c().toTime(trimmed.toUpper(), format);
        if (time.isValid())
            break;
    }
    // Each failure from here on returns before change(), so the draft keeps its old start.
    if (!time.isValid())
        return false;
    const Calendar calendar = RideAnalysisLocale::calendar();
    // The day comes from the current start in the rider's calendar, and only the clock time is
    // replaced: 14 June 18:00 with "7:30" typed becomes 14 June 07:30.
    const auto day = calendar.civil(value.start);
    if (!day)
        return false;
    const auto moved = calendar.date(day->year, day->month, day->day, time.hour(), time.minute());
    if (!moved)
        return false;
    change([&](DeskHostDraft& d) { d.start = *moved; });
    return true;
}

void DeskHostRideSheetLogic::shorter()
{
    // A length taken from the workout cannot be stepped, so the call does nothing then; longer()
    // follows the same rule.
    if (!value.lengthIsWorkouts())
        change([](DeskHostDraft& d) { d.minutes = DeskHostLength::shorter(d.minutes); });
}

void DeskHostRideSheetLogic::longer()
{
    if (!value.lengthIsWorkouts())
        change([](DeskHostDraft& d) { d.minutes = DeskHostLength::longer(d.minutes); });
}

void DeskHostRideSheetLogic::setRegularly(bool on)
{
    // While editing, the series can't be switched on or off here.
    if (editing())
        return;
    change([on](DeskHostDraft& d) { d.repeats = DeskRepeatEditor::regularly(d.repeats, on); });
}

void DeskHostRideSheetLogic::stepEvery(int delta)
{
    // `repeats` may be empty; it is handed over as it is, so DeskRepeatEditor decides what a step
    // without a series gives.
    change([delta](DeskHostDraft& d) { d.repeats = DeskRepeatEditor::stepped(d.repeats, delta); });
}

void DeskHostRideSheetLogic::setUnit(const QString& unitName)
{
    // Anything but "month" counts as week, an empty or unknown name included.
    const DeskRepeat::Unit unit = unitName == QLatin1String("month") ? DeskRepeat::Unit::month : DeskRepeat::Unit::week;
    change([unit](DeskHostDraft& d) { d.repeats = DeskRepeatEditor::withUnit(d.repeats, unit); });
}

} // namespace tarvik
