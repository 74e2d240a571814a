// The event sheet's texts: rule chips, host, when, countdown, sign-up, riders, flags and the
// course profile's scrub point (the rest of DeskEventFormat is beside its header).

#include "events/DeskEventFormat.h"

#include "events/DeskTextLocale.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"
#include "ride/courses/Route.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Compares local calendar dates, so an event 20 minutes away but past midnight counts as one day
// ahead.
qint64 daysBetween(Date from, Date to)
{
    const auto local = [](Date at) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000))); };
    return local(from).date().daysTo(local(to).date());
}

// The sheet names every audience, "Anyone" included, whereas the card's chip leaves that one empty
// and says "Club" for members.
std::string audienceWord(DeskEvent::Audience audience)
{
    switch (audience) {
    case DeskEvent::Audience::friends: return StringTable::lookup("Friends");
    case DeskEvent::Audience::members: return StringTable::lookup("Club members");
    case DeskEvent::Audience::link: return StringTable::lookup("Link only");
    case DeskEvent::Audience::everyone: break;
    }
    return StringTable::lookup("Anyone");
}

// The name's first word: leading blanks skipped, cut at the next blank.
std::string firstWord(const std::string& name)
{
    const auto start = name.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    const auto end = name.find(' ', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Hours are not padded, minutes and seconds are: 3725 gives "1:02:05". Expects a count that is not
// negative.
std::string clock(long long seconds)
{
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

} // namespace

// The order of the pushes is the order of the chips: how riders are placed, then gears or ERG,
// then a group ride's pace if it has a detail.
std::vector<DeskEventRule> DeskEventFormat::rules(const DeskEvent& event)
{
    using Kind = DeskEventRule::Kind;
    std::vector<DeskEventRule> out;
    switch (event.kind) {
    case DeskEvent::Kind::groupRide:
        out.push_back(DeskEventRule::of(event.keepTogether ? Kind::keptTogether : Kind::realPositions));
        out.push_back(DeskEventRule::of(Kind::gears));
        if (event.detail)
            out.push_back(DeskEventRule::paceOf(*event.detail));
        break;
    case DeskEvent::Kind::workoutTogether:
        out.push_back(DeskEventRule::of(Kind::keptTogether));
        out.push_back(DeskEventRule::of(Kind::erg));
        break;
    case DeskEvent::Kind::race:
        out.push_back(DeskEventRule::of(Kind::realPositions));
        out.push_back(DeskEventRule::of(Kind::gears));
        break;
    }
    // Added after the switch, so every kind of event ends with its audience and seat limit.
    out.push_back(DeskEventRule::audienceOf(event.audience, event.spots));
    return out;
}

std::string DeskEventFormat::text(const DeskEventRule& rule)
{
    switch (rule.kind) {
    case DeskEventRule::Kind::keptTogether: return StringTable::lookup("Kept together");
    case DeskEventRule::Kind::realPositions: return StringTable::lookup("Real positions");
    case DeskEventRule::Kind::gears: return StringTable::lookup("Gears");
    case DeskEventRule::Kind::erg: return StringTable::lookup("ERG at your FTP");
    case DeskEventRule::Kind::pace: return rule.pace;
    case DeskEventRule::Kind::audience: break;
    }
    // Only the audience rule leaves the switch without returning. With a limit it reads like
    // "Friends · 10 spots", without one just the word.
    const std::string word = audienceWord(rule.audience);
    if (!rule.spots)
        return word;
    return word + " · " + localizedText("%lld spots", static_cast<long long>(*rule.spots));
}

std::string DeskEventFormat::hostName(const DeskEvent& event, const ClubName& clubName)
{
    switch (event.host.kind) {
    case DeskEvent::Host::Kind::rider: return event.host.name;
    // An empty std::function throws when called, so it is tested first. No lookup and an unknown
    // club both give an empty name.
    case DeskEvent::Host::Kind::club: return (clubName ? clubName(event.host.id) : std::nullopt).value_or(std::string());
    case DeskEvent::Host::Kind::tarvik: break;
    }
    return "tarvik";
}

QString DeskEventFormat::dateAndTimes(const DeskEvent& event, Date now)
{
    QString times = time(event.startsAt);
    if (event.minutes)
        times += QStringLiteral("\u2013") + time(event.startsAt.addingSeconds(*event.minutes * 60.0));
    const qint64 days = daysBetween(now, event.startsAt);
    // `day` would shorten later dates to the weekday and number, so it is used only for today and
    // tomorrow; other days get the long date.
    const QString dayPart = days == 0 || days == 1 ? day(event.startsAt, now) : longDate(event.startsAt);
    return dayPart + QStringLiteral(" · ") + times;
}

QString DeskEventFormat::lengthAndRepeat(const DeskEvent& event)
{
    const auto lengthText = length(event);
    return joined({lengthText ? QString::fromStdString(*lengthText) : QString(),
                   event.repeats ? repeats(*event.repeats, event.startsAt, true) : QString()});
}

std::optional<std::string> DeskEventFormat::countdown(Date start, Date now)
{
    // Cut to whole seconds, so the clock ends with 0:00:01 and the last fraction of a second
    // already gives none.
    const auto left = static_cast<long long>(std::trunc(start.secondsSince(now)));
    if (left <= 0)
        return std::nullopt;
    // 86399 s is 23:59:59, the longest the clock shows. Anything above is past the 20 hours up to
    // which `until` speaks in minutes, so it gets the wording in days.
    if (left > 86399)
        return until(start, now);
    return clock(left); // a clock, not a sentence: not localised
}

QString DeskEventFormat::signUpLine(const DeskEvent& event)
{
    // The pen opens 600 s before the start: at 18:20 for a ride at 18:30.
    const std::string opens = time(event.startsAt.addingSeconds(-600)).toStdString();
    // Tested before the seats, so a rider who is signed up never reads that the ride is full.
    if (event.isGoing)
        return QString::fromStdString(localizedText("You're in. The pen opens at %@.", opens));
    // No limit always leaves room. With a limit of 10, a count of 9 leaves room and 10 does not;
    // with no count known, any limit above zero does.
    const bool room = !event.spots || (event.going ? *event.going < *event.spots : *event.spots > 0);
    if (room)
        return QString::fromStdString(localizedText("The pen opens at %@. Riders in this ride see where you are on the course.", opens));
    // `spots` holds a value here, since an event without a limit has returned above.
    return QString::fromStdString(localizedText("All %lld spots are taken.", static_cast<long long>(*event.spots)));
}

std::pair<std::vector<DeskEventRider>, int> DeskEventFormat::riders(const DeskEvent& event)
{
    std::vector<DeskEventRider> listed;
    // The rider's own entry has the id "me". It goes first while signed up, as a blank one if the
    // list lacks it, so the rider is counted either way.
    if (event.isGoing) {
        const auto me = std::find_if(event.riders.begin(), event.riders.end(), [](const auto& rider) { return rider.id == "me"; });
        listed.push_back(me != event.riders.end() ? *me : DeskEventRider {"me", {}, {}, std::nullopt, std::nullopt});
    }
    // Skips "me" to avoid a second entry, and also drops it when the rider is not signed up.
    for (const auto& rider : event.riders)
        if (rider.id != "me")
            listed.push_back(rider);
    const int count = static_cast<int>(listed.size());
    // The list may hold fewer riders than have signed up: 3 listed with `going` at 7 gives 7,
    // while 3 listed with `going` at 2 or unknown gives 3.
    return {std::move(listed), std::max(count, event.going.value_or(count))};
}

std::string DeskEventFormat::goingLine(const DeskEvent& event)
{
    const auto [listed, total] = riders(event);
    if (total < 1)
        return StringTable::lookup("Nobody yet. Be the first.");
    // A count without any listed riders has no names to show, so the number stands alone.
    if (listed.empty())
        return localizedText("%lld going", static_cast<long long>(total));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < listed.size() && i < 3; ++i)
        names.push_back(listed[i].id == "me" ? StringTable::lookup("You") : firstWord(listed[i].name));
    // With 7 going and three names shown, 4 are left: "You, Lena, Bo and 4 more". When none are
    // left, the locale joins the names itself.
    const long long rest = total - static_cast<long long>(names.size());
    if (rest < 1)
        return DeskTextLocale::conjunction(names);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i > 0 ? ", " : "") + names[i];
    return localizedText("%@ and %lld more", list, rest);
}

std::optional<std::string> DeskEventFormat::flag(const std::optional<std::string>& code)
{
    if (!code)
        return std::nullopt;
    const QString upper = QString::fromStdString(*code).toUpper();
    // Counted in code points, not bytes or UTF-16 units, so the check for two letters also holds
    // for text outside ASCII.
    const auto scalars = upper.toUcs4();
    if (scalars.size() != 2)
        return std::nullopt;
    QList<char32_t> symbols;
    for (const auto scalar : scalars) {
        if (scalar < U'A' || scalar > U'Z')
            return std::nullopt;
        // Shifts A to Z onto Unicode's regional indicator symbols, two of which together are drawn
        // as a flag. The range check above keeps anything else from being shifted.
        symbols.push_back(static_cast<char32_t>(scalar + 127397));
    }
    return QString::fromUcs4(symbols.constData(), symbols.size()).toStdString();
}

std::pair<std::string, std::string> DeskEventFormat::profilePoint(const Route& route, double distance)
{
    const RoutePosition position = route.position(distance, false);
    const auto elevation = static_cast<long long>(std::llround(position.elevationMeters));
    // The distance is in metres and the grade a fraction: 12300 reads "12.3 km" and 0.045 reads
    // "4.5 %". The elevation is rounded to whole metres.
    return {RideStat::decimal(distance / 1000, 1) + " km",
            std::to_string(elevation) + " m · " + RideStat::decimal(position.grade * 100, 1) + " %"};
}

} // namespace tarvik
