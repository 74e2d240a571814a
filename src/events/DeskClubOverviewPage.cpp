/*
 * Turns a DeskClubOverview and a Context into the finished texts and flags of the club page. of()
 * picks the lead card, then fills the sections through eventOf and rideOf, and eventOf asks
 * joinTitle for its button. Ride state, current time, calendar and featured events come from the
 * Context, so one `now` governs all the relative texts. The overview's lists must arrive sorted,
 * because the first upcoming event and the first recent ride are taken as the next and the last
 * one.
 */
#include "events/DeskClubOverviewPage.h"

#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "events/DeskClubTemplate.h"
#include "events/DeskEventFormat.h"
#include "events/DeskPenPhase.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/courses/RouteCatalog.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QDateTime local(Date at)
{
    // Rounds to the nearest millisecond, because truncating a fractional second could land one
    // millisecond early, possibly in the previous minute.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
}

// The locale's short time, never with seconds (some locales' short form has them).
QString timeText(Date at)
{
    const QLocale locale = AppLocale::display();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Removes the seconds together with the separator before them: "HH:mm:ss" becomes "HH:mm", and
    // an AM/PM marker after them stays.
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return locale.toString(local(at).time(), format);
}

QString shortDay(Date at)
{
    return LocaleDates::text(local(at), LocaleDates::Style::weekdayDayMonth, AppLocale::display());
}

} // namespace

// The title of the event's ride button, or an empty string when there is nothing to join. The
// checks run from strongest to weakest: being in this ride comes before having signed up, and that
// before the phase of the start.
std::string DeskClubOverviewPage::joinTitle(const DeskEvent& event, const Context& context)
{
    if (!context.knowsRides)
        return {};
    // The callback is tested before the call because the context may leave it unset. This check
    // precedes the isGoing one, so a rider already in the ride can return to it whatever the
    // sign-up says.
    if (context.riding && context.riding(event))
        return StringTable::lookup("Back to the ride");
    // While another ride is underway no second one is offered.
    if (!event.isGoing || context.rideUnderway)
        return {};
    const DeskPenPhase phase(event.startsAt, context.now);
    if (phase.kind == DeskPenPhase::Kind::warmUp || phase.kind == DeskPenPhase::Kind::callUp)
        return StringTable::lookup("Join the pen");
    // After the start only a group ride can still be joined, and only while DeskEventFormat::left
    // has a value for it.
    if (phase.kind == DeskPenPhase::Kind::started && event.kind == DeskEvent::Kind::groupRide && DeskEventFormat::left(event, context.now))
        return StringTable::lookup("Join the ride");
    return {};
}

DeskClubOverviewPage::Event DeskClubOverviewPage::eventOf(const DeskEvent& event, const Context& context, bool prominent)
{
    const bool riding = context.knowsRides && context.riding && context.riding(event);
    // Busy means a ride other than this one is underway. When the context does not know the rides,
    // both flags stay false.
    const bool busy = context.knowsRides && context.rideUnderway && !riding;
    std::optional<std::string> length;
    if (event.minutes)
        length = DeskEventFormat::length(*event.minutes);
    // "9 of 10 going" where the ride has a limit, as its list row reads.
    const std::optional<std::string> goingCount = DeskEventFormat::going(event);
    const QString going = goingCount ? text(*goingCount) : QString();
    // The values are matched to the members of Event by position, so a change of order there must
    // be repeated here. Weekday and day number both come from the start in local time.
    return {event.id,
            event.title,
            event.kind,
            DeskEventFormat::badge(event.startsAt, context.now).toStdString(),
            DeskEventFormat::joined({text(RouteCatalog::displayName(event.routeID)), length ? text(*length) : QString(), going}).toStdString(),
            event.isGoing,
            event.routeID,
            joinTitle(event, context),
            AppLocale::display().toString(local(event.startsAt).date(), QStringLiteral("ddd")).toStdString(),
            std::to_string(local(event.startsAt).date().day()),
            DeskEventFormat::time(event.startsAt).toStdString(),
            DeskEventFormat::courseLine(event),
            DeskEventFormat::going(event).value_or(std::string()),
            DeskSignUpRow::of(event, context.now, riding, busy, prominent)};
}

// Builds two lines for a past ride: a detail line with course, length and number of riders, and
// one with day, kind and laps. The length takes the place of the laps when the ride has none.
DeskClubOverviewPage::Ride DeskClubOverviewPage::rideOf(const DeskClubRide& ride)
{
    return {ride.id,
            ride.title,
            ride.kind,
            shortDay(ride.date).toStdString(),
            DeskEventFormat::joined({text(RouteCatalog::displayName(ride.routeID)), text(DeskEventFormat::length(ride.minutes)),
                                     text(formatText(StringTable::lookup("%lld rode"), static_cast<long long>(ride.signedUp)))})
                .toStdString(),
            ride.riders,
            DeskEventFormat::joined({shortDay(ride.date), text(DeskEventFormat::kind(ride.kind)),
                                     ride.laps ? text(formatText(StringTable::lookup("%lld laps"), static_cast<long long>(*ride.laps)))
                                               : text(DeskEventFormat::length(ride.minutes))})
                .toStdString(),
            formatText(StringTable::lookup("%lld signed up"), static_cast<long long>(ride.signedUp))};
}

DeskClubOverviewPage DeskClubOverviewPage::of(const DeskClubOverview& overview, const Context& context)
{
    const Date now = context.now;
    const Calendar& calendar = context.calendar;
    const DeskClub& club = overview.club;
    // The order of the tests matters: anything upcoming leads for everyone, riders who cannot
    // manage then get the plain notice, and managers see lapsed or gettingStarted depending on
    // whether the club has ridden before.
    DeskClubOverviewPage page;
    // The lead card: what the club rides next, else what to do about it.
    if (!overview.upcoming.empty())
        page.lead = Lead::next;
    else if (!club.canManage())
        page.lead = Lead::nothingPlanned;
    else if (!overview.recent.empty())
        page.lead = Lead::lapsed;
    else
        page.lead = Lead::gettingStarted;
    if (!overview.upcoming.empty())
        page.next = eventOf(overview.upcoming.front(), context, true);
    // Starts at 1 because the first event is already on the lead card.
    for (std::size_t i = 1; i < overview.upcoming.size(); ++i)
        page.upcoming.push_back(eventOf(overview.upcoming[i], context));
    for (const auto& ride : overview.recentShown())
        page.recent.push_back(rideOf(ride));
    // Other rides to ride meanwhile, under the cards that say nothing is planned.
    if (overview.upcoming.empty() && (!club.canManage() || !overview.recent.empty()))
        for (const DeskEvent& event : context.featured) {
            const bool riding = context.knowsRides && context.riding && context.riding(event);
            const bool busy = context.knowsRides && context.rideUnderway && !riding;
            page.meanwhile.push_back({event.id, event.title, event.kind, DeskEventFormat::when(event.startsAt, now).toStdString(),
                                      event.routeID, DeskSignUpRow::of(event, now, riding, busy, false)});
        }
    const auto admins = overview.adminNames();
    // Without members loaded there are no admin names, and the general sentence is used.
    page.nothingLine = admins ? formatText(StringTable::lookup("When %@ host one, it shows up here."), *admins)
                              : StringTable::lookup("When an admin hosts a ride, it shows up here.");
    if (!overview.recent.empty()) {
        const DeskClubRide& last = overview.recent.front();
        // Counts calendar days between the two midnights, not spans of 24 hours: a ride at 23:00
        // seen at 01:00 the next morning was 1 day ago. An uncountable span reads as 0.
        const int days = calendar.days(calendar.startOfDay(last.date), calendar.startOfDay(now)).value_or(0);
        page.lapsedLine = formatText(StringTable::lookup("The last club ride was %lld days ago."), static_cast<long long>(days));
        page.repeatTitle = StringTable::lookup("Repeat ") + last.title;
        // The start the store's repeat gives it.
        if (context.repeatStart) {
            const Date next = context.repeatStart(last);
            page.repeatDate = (shortDay(next) + QStringLiteral(" · ") + timeText(next)).toStdString();
        }
    }
    // The first steps of a new club: made, riders invited, a first ride hosted.
    const bool invited = club.memberCount > 1;
    // Creating the club is always done, and inviting counts once there is a second member, so this
    // is 1 or 2. The third step stays open, as a hosted ride would change the lead card.
    page.doneLine = formatText(StringTable::lookup("%lld of 3 done"), static_cast<long long>(invited ? 2 : 1));
    page.steps = {{StringTable::lookup("Create the club"), {}, true},
                  {StringTable::lookup("Invite riders"), StringTable::lookup("Share the code or a link."), invited},
                  {StringTable::lookup("Host your first ride"), StringTable::lookup("Pick a day and time."), false}};
    for (const auto& idea : DeskClubTemplate::all(now, calendar))
        page.templates.push_back({idea.title, idea.kind, idea.line()});
    page.about = club.about.value_or(std::string());
    // Only an absent text offers adding one; a present but empty one does not.
    page.addAbout = !club.about && club.canManage();
    page.memberCount = club.memberCount;
    for (const auto& member : overview.ridingNow())
        page.riding.push_back({member.id, member.name, member.initials, member.ridingLine().value_or(std::string())});
    for (const auto& member : overview.faces())
        page.faces.push_back(member.initials);
    // Members shown neither as riding nor as faces: 40 members with 2 riding and 15 faces leave
    // 23. The lower bound covers a member count that is smaller than the list itself, or members
    // not loaded.
    page.more = std::max(0, club.memberCount - static_cast<int>(page.riding.size() + page.faces.size()));
    // Either source is enough to show company, so the page does not call the rider alone while the
    // member list is still unread.
    page.alone = !(overview.members.size() > 1 || club.memberCount > 1);
    // Stays empty when no entry carries the id "me", which DeskClubMember::fromAPI sets only if it
    // is told who the rider is.
    for (const auto& member : overview.members)
        if (member.id == "me")
            page.meInitials = member.initials;
    return page;
}

} // namespace tarvik
