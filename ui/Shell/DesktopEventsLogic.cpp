/*
 * Turns the shared event lists into maps that QML can draw as they are. setHome and
 * componentComplete both lead to start, which wires the sources once the home, its shell and the
 * finished component are all there. From then on the store's signals, the ride's signals, the
 * filter and a clock tick end in rebuild, which has card and action describe each event that
 * remains. Presses go the other way, through the home to the shell.
 */
#include "DesktopEventsLogic.h"

#include "DesktopHomeLogic.h"

#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "stubs/events/DeskPenPhase.h"
#include "stubs/events/DeskSocial.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvik {

namespace {

// Rounds to the nearest millisecond: 1.0007 s gives 1001 ms, where a plain cast would give 1000.
// The result is in local time, so days taken from it are local calendar days.
QDateTime local(Date at)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
}

// These names are what rebuild compares with the filter, so they must stay equal to the kinds
// listed in filters().
QString kindName(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QStringLiteral("workoutTogether");
    case DeskEvent::Kind::race: return QStringLiteral("race");
    case DeskEvent::Kind::groupRide: break;
    }
    return QStringLiteral("groupRide");
}

QString kindLabel(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QString::fromStdString(DeskEventFormat::kind("workout_together"));
    case DeskEvent::Kind::race: return QString::fromStdString(DeskEventFormat::kind("race"));
    case DeskEvent::Kind::groupRide: break;
    }
    return QString::fromStdString(DeskEventFormat::kind("group_ride"));
}

// "Today", "Tomorrow", else the abbreviated weekday and the day of the month.
QString dayText(Date date, Date now)
{
    // Calendar dates are compared, not hours: at 23:30 an event at 00:15 is 45 minutes away and
    // still reads Tomorrow.
    const QDate day = local(date).date();
    const QDate today = local(now).date();
    if (day == today)
        return QString::fromStdString(StringTable::lookup("Today"));
    if (day == today.addDays(1))
        return QString::fromStdString(StringTable::lookup("Tomorrow"));
    return QLocale().toString(day, QStringLiteral("ddd d"));
}

// An event is over once its end has passed; one of unknown length counts as an hour long.
bool isOver(const DeskEvent& event, Date now)
{
    // An end equal to now counts as over. A 45-minute event that started 600 s ago has 2100 s left
    // and stays; one that started 3600 s ago ended 900 s ago.
    return !(event.startsAt.addingSeconds(event.minutes.value_or(60) * 60.0) > now);
}

} // namespace

DesktopEventsLogic::DesktopEventsLogic(QObject* parent) : QObject(parent) {}

DesktopEventsLogic::~DesktopEventsLogic()
{
    fresh.cancel();
}

void DesktopEventsLogic::componentComplete()
{
    complete = true;
    // QML may set home before the component is complete; start returned early then, so this call
    // does the wiring.
    start();
}

void DesktopEventsLogic::setHome(DesktopHomeLogic* value)
{
    if (homeLogic == value)
        return;
    if (homeLogic)
        disconnect(homeLogic->social(), nullptr, this, nullptr);
    homeLogic = value;
    emit homeChanged();
    // Runs for a null home too, because start cancels the old token and tick before it checks for
    // one.
    start();
}

void DesktopEventsLogic::start()
{
    fresh.cancel();
    fresh = CancelSource();
    ticking.cancel();
    if (!complete || !homeLogic || !homeLogic->shell())
        return;
    DeskSocial* social = homeLogic->social();
    // The unique flag keeps a second start on the same sender from doubling each rebuild. Qt can
    // match repeated connections only for member functions, so a lambda would not do here.
    for (auto signal : {&DeskSocial::eventsChanged, &DeskSocial::loadedChanged, &DeskSocial::signedInChanged})
        connect(social, signal, this, &DesktopEventsLogic::rebuild, Qt::UniqueConnection);
    connect(&homeLogic->shell()->eventRide(), &DeskEventRide::eventChanged, this, &DesktopEventsLogic::rebuild,
            Qt::UniqueConnection);
    connect(homeLogic, &DesktopHomeLogic::rideChanged, this, &DesktopEventsLogic::rebuild, Qt::UniqueConnection);
    // Some changes come from time alone, with no signal: a pen opening, an event ending, the day
    // turning at midnight. Without an app model there is no tick, and rebuild returns early too.
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        ticking = app->scheduler().every(tickSeconds, [this] { rebuild(); });
    // The page keeps the lists fresh while it shows; the lists outlive it.
    social->keepFresh(fresh.token());
    rebuild();
}

void DesktopEventsLogic::setFilter(const QString& value)
{
    if (kindFilter == value)
        return;
    kindFilter = value;
    emit filterChanged();
    rebuild();
}

QVariantList DesktopEventsLogic::filters() const
{
    QVariantList out;
    for (const auto& [title, kind] : {std::pair {"All", ""}, std::pair {"Group rides", "groupRide"},
                                      std::pair {"Workouts", "workoutTogether"}, std::pair {"Races", "race"}})
        out.push_back(QVariantMap {{QStringLiteral("title"), QString::fromStdString(StringTable::lookup(title))},
                                   {QStringLiteral("kind"), QString::fromLatin1(kind)}});
    return out;
}

// The first case that fits wins, so the order matters. For a signed-up rider not yet riding it, a
// group ride 700 s ahead gives Going, disabled; at 599 s it gives Join the pen; 600 s into a
// 45-minute ride it gives Join the ride. The home and shell are used unchecked, so a caller must
// have tested both, as rebuild does.
QVariantMap DesktopEventsLogic::action(const DeskEvent& event, Date now) const
{
    const auto lookup = [](const char* text) { return QString::fromStdString(StringTable::lookup(text)); };
    QVariantMap a {{QStringLiteral("icon"), QString()}, {QStringLiteral("kind"), QStringLiteral("glass")},
                   {QStringLiteral("enabled"), true},   {QStringLiteral("help"), QString()},
                   {QStringLiteral("joins"), false}};
    DesktopShellModel* shell = homeLogic->shell();
    if (!event.isGoing) {
        a[QStringLiteral("title")] = lookup("Sign up");
        // Signing up goes through the events store, which this build does not have yet.
        a[QStringLiteral("enabled")] = false;
        return a;
    }
    const auto joinRow = [&](const char* title) {
        const bool busy = shell->rideUnderway();
        a[QStringLiteral("title")] = lookup(title);
        a[QStringLiteral("icon")] = QStringLiteral("play");
        a[QStringLiteral("kind")] = QStringLiteral("primary");
        a[QStringLiteral("enabled")] = !busy;
        a[QStringLiteral("help")] = busy ? lookup("End the ride you're on to join.") : QString();
        a[QStringLiteral("joins")] = true;
    };
    if (shell->eventRide().isRiding(event)) {
        // joinRow disables the control while a ride is underway, but going back to that ride must
        // stay possible, so enabled and help are overwritten after the call.
        joinRow("Back to the ride");
        a[QStringLiteral("enabled")] = true;
        a[QStringLiteral("help")] = QString();
        return a;
    }
    const DeskPenPhase phase(event.startsAt, now);
    if (phase.kind == DeskPenPhase::Kind::warmUp || phase.kind == DeskPenPhase::Kind::callUp) {
        joinRow("Join the pen");
        return a;
    }
    // Once started, only a group ride can still be joined, and only while left returns something;
    // a started race or shared workout falls through to Going.
    if (phase.kind == DeskPenPhase::Kind::started && event.kind == DeskEvent::Kind::groupRide &&
        DeskEventFormat::left(event, now)) {
        joinRow("Join the ride");
        return a;
    }
    a[QStringLiteral("title")] = lookup("Going");
    a[QStringLiteral("icon")] = QStringLiteral("check");
    a[QStringLiteral("kind")] = QStringLiteral("hot");
    // Leaving an event goes through the events store, which this build does not have yet.
    a[QStringLiteral("enabled")] = false;
    return a;
}

QVariantMap DesktopEventsLogic::card(const DeskEvent& event, Date now) const
{
    const QLocale locale;
    const QDateTime start = local(event.startsAt);
    // The short time of the locale, never with seconds (some locales' short form has them).
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Takes the separator along with the seconds: HH:mm:ss becomes HH:mm and HH.mm.ss becomes
    // HH.mm. A format without seconds is unchanged.
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    const QString when = dayText(event.startsAt, now) + QStringLiteral(" · ") + locale.toString(start.time(), timeFormat);
    const auto host = DeskEventFormat::hostName(event, *homeLogic->social());
    return {{QStringLiteral("id"), QString::fromStdString(event.id)},
            {QStringLiteral("title"), QString::fromStdString(event.title)},
            {QStringLiteral("kind"), kindLabel(event.kind)},
            {QStringLiteral("when"), when},
            {QStringLiteral("host"), host ? QString::fromStdString(*host) : QString()},
            {QStringLiteral("going"), event.going ? QString::fromStdString(formatText("%lld going", static_cast<long long>(*event.going)))
                                                  : QString()},
            {QStringLiteral("action"), action(event, now)}};
}

void DesktopEventsLogic::rebuild()
{
    if (!homeLogic || !homeLogic->shell())
        return;
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    if (!app)
        return;
    const Date now = app->scheduler().now();
    const DeskSocial& social = *homeLogic->social();
    std::vector<DeskEvent> ahead;
    for (const DeskEvent& event : social.events())
        if (!isOver(event, now))
            ahead.push_back(event);
    // Stable, so events with the same start keep the store's order.
    std::stable_sort(ahead.begin(), ahead.end(), [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
    const bool nowEmpty = social.isSignedOut() || ahead.empty();

    const auto passes = [this](const DeskEvent& event) { return kindFilter.isEmpty() || kindName(event.kind) == kindFilter; };
    QVariantList mine, days;
    std::map<QDate, QVariantList> byDay;
    std::vector<QDate> order;
    for (const DeskEvent& event : ahead) {
        if (!passes(event))
            continue;
        const QVariantMap c = card(event, now);
        if (event.isGoing)
            mine.push_back(c);
        const QDate day = local(event.startsAt).date();
        // A day is noted at its first event, so days follow the sort: events at 18:00 and 20:00
        // today and 09:00 tomorrow give two days, the first with two cards.
        if (!byDay.contains(day))
            order.push_back(day);
        byDay[day].push_back(c);
    }
    for (const QDate& day : order) {
        // Noon stands for the day because some time zones skip midnight when clocks change;
        // dayText reads only the date.
        const Date first = Date::fromUnix(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch());
        days.push_back(QVariantMap {{QStringLiteral("day"), dayText(first, now)}, {QStringLiteral("events"), byDay[day]}});
    }
    QVariantList shelves;
    if (!mine.isEmpty())
        shelves.push_back(QVariantMap {{QStringLiteral("title"), QString::fromStdString(StringTable::lookup("Your rides"))},
                                       {QStringLiteral("days"), QVariantList {QVariantMap {{QStringLiteral("day"), QString()},
                                                                                            {QStringLiteral("events"), mine}}}}});
    if (!days.isEmpty())
        shelves.push_back(QVariantMap {{QStringLiteral("title"), QString::fromStdString(StringTable::lookup("Upcoming"))},
                                       {QStringLiteral("days"), days}});
    // Compared by content, so a tick that changes nothing emits nothing and QML does not refresh
    // its cards every second.
    if (shelves == built && nowEmpty == isEmpty)
        return;
    built = shelves;
    isEmpty = nowEmpty;
    emit shelvesChanged();
}

void DesktopEventsLogic::press(const QString& eventID)
{
    if (!homeLogic || !homeLogic->shell())
        return;
    // Looked up again by id, so a press on a card whose event has since left the store does
    // nothing; join may also be unset.
    const auto event = homeLogic->social()->event(eventID.toStdString());
    const auto& join = homeLogic->shell()->eventRide().join();
    if (event && join)
        join(*event);
}

void DesktopEventsLogic::openCalendar()
{
    if (homeLogic && homeLogic->shell())
        homeLogic->shell()->select(DesktopSection::calendar);
}

} // namespace tarvik
