/*
 * Holds the bound date, now and a month offset, and works out the title, cells and back button
 * from them on each read through a short-lived DeskMonthPicker. Nothing derived is cached, so a
 * change to any of the three only has to emit `changed` for the view to read afresh.
 */
#include "DeskMonthPickerModel.h"

#include "events/DeskClubCalendar.h"
#include "foundation/Calendar.h"
#include "hosting/DeskMonthPicker.h"

#include <QDate>
#include <QLocale>

#include <array>
#include <utility>

namespace tarvik {

DeskMonthPickerModel::DeskMonthPickerModel(QObject* parent)
    : QObject(parent), calendar(std::make_unique<const Calendar>(Calendar::systemLocal(2)))
{
}

// Defined here because Calendar is only forward declared in the header, and unique_ptr needs the
// whole type to delete it.
DeskMonthPickerModel::~DeskMonthPickerModel() = default;

void DeskMonthPickerModel::setCalendar(const Calendar& value)
{
    calendar = std::make_unique<const Calendar>(value);
    emit changed();
}

void DeskMonthPickerModel::setDate(double seconds)
{
    // Setting the same value again emits nothing, which keeps a two-way binding from looping. The
    // offset stays as it is when the date changes.
    if (seconds == bound)
        return;
    bound = seconds;
    emit changed();
}

void DeskMonthPickerModel::setNow(double seconds)
{
    if (seconds == current)
        return;
    current = seconds;
    emit changed();
}

QString DeskMonthPickerModel::title() const
{
    const DeskMonthPicker picker(Date::fromUnix(bound), offset, *calendar);
    const auto civil = calendar->civil(picker.shown());
    if (!civil)
        return {};
    return QLocale::system().toString(QDate(civil->year, civil->month, 1), QStringLiteral("MMMM yyyy"));
}

bool DeskMonthPickerModel::canGoBack() const
{
    return DeskMonthPicker(Date::fromUnix(bound), offset, *calendar).canGoBack(Date::fromUnix(current));
}

QStringList DeskMonthPickerModel::weekdays() const
{
    // Qt counts Monday 1 ... Sunday 7; the rule takes Sunday first.
    const QLocale locale = QLocale::system();
    std::array<std::string, 7> sundayFirst;
    // Sunday is Qt's day 7 but goes to index 0; Monday to Saturday keep 1 to 6.
    for (int i = 0; i < 7; ++i)
        sundayFirst[static_cast<std::size_t>(i)] = locale.standaloneDayName(i == 0 ? 7 : i, QLocale::NarrowFormat).toStdString();
    QStringList out;
    for (const auto& symbol : DeskClubCalendar::weekdaySymbols(sundayFirst))
        out << QString::fromStdString(symbol);
    return out;
}

QList<DeskMonthPickerCell> DeskMonthPickerModel::cells() const
{
    QList<DeskMonthPickerCell> out;
    // A cell without a day is a blank and gets 0 as its start, so views must test `empty` before
    // using `day`.
    for (const auto& cell : DeskMonthPicker(Date::fromUnix(bound), offset, *calendar).cells(Date::fromUnix(current)))
        out << DeskMonthPickerCell {!cell.day, cell.number, cell.day ? cell.day->unixSeconds() : 0.0,
                                    cell.selected, cell.today, cell.past};
    return out;
}

void DeskMonthPickerModel::previous()
{
    if (!canGoBack())
        return;
    offset -= 1;
    emit changed();
}

void DeskMonthPickerModel::next()
{
    offset += 1;
    emit changed();
}

void DeskMonthPickerModel::pick(double daySeconds)
{
    // Built before the offset is reset, so the pick is made against the month on screen.
    const DeskMonthPicker picker(Date::fromUnix(bound), offset, *calendar);
    if (const auto date = picker.pick(Date::fromUnix(daySeconds)))
        bound = date->unixSeconds();
    // Runs even when the picker gives no date: the bound date then stays, and `picked` is still
    // emitted.
    offset = 0;
    emit changed();
    emit picked();
}

} // namespace tarvik
