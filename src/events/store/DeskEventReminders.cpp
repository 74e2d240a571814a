/*
 * Works out the reminders for events the rider signed up for, races left out. of() gathers the
 * events DeskSocial holds and passes them to due(), which answers for those whose reminder time is
 * still to come. atOnce() takes a single event whose reminder time has passed but whose start has
 * not. Nothing is scheduled or remembered here: the results depend on the events and on `now`.
 */
#include "events/store/DeskEventReminders.h"

#include "events/DeskEventFormat.h"
#include "events/store/DeskSocial.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"

#include <algorithm>
#include <set>
#include <string>

namespace tarvik::DeskEventReminders {

namespace {

// The pen opens this long before the start.
constexpr double penSeconds = 600.0;

// "Starts at 18:30. The pen opens at 18:20."
std::string bodyOf(const DeskEvent& event)
{
    return formatText(StringTable::lookup("Starts at %@. The pen opens at %@."), DeskEventFormat::time(event.startsAt).toStdString(),
                      DeskEventFormat::time(event.startsAt.addingSeconds(-penSeconds)).toStdString());
}

} // namespace

std::vector<DeskEventReminder> due(const std::vector<DeskEvent>& events, Date now)
{
    std::vector<DeskEvent> kept;
    std::set<std::string> seen;
    for (const DeskEvent& event : events) {
        if (!event.isGoing || event.kind == DeskEvent::Kind::race)
            continue;
        // For a start at 18:30 the reminder falls at 18:15. At exactly 18:15 it is no longer due
        // here, and atOnce() takes over, so the two never both answer for the same moment.
        if (!(event.startsAt.addingSeconds(-leadSeconds) > now))
            continue;
        // The same event can arrive from several lists, and the first copy wins. Testing this last
        // matters: a copy without the sign-up does not use up the id for a later one that has it.
        if (!seen.insert(event.id).second)
            continue;
        kept.push_back(event);
    }
    // Events with the same start keep the order they were gathered in.
    std::stable_sort(kept.begin(), kept.end(), [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
    std::vector<DeskEventReminder> out;
    for (const DeskEvent& event : kept)
        out.push_back({event.id, event.startsAt.addingSeconds(-leadSeconds), event.title, bodyOf(event)});
    return out;
}

std::optional<DeskEventReminder> atOnce(const DeskEvent& event, Date now)
{
    if (!event.isGoing || event.kind == DeskEvent::Kind::race)
        return std::nullopt;
    // The window runs from 18:15 up to, but not including, an 18:30 start. At 18:17 the text still
    // names the pen's opening at 18:20; from 18:20 on it says the pen is open.
    if (event.startsAt.addingSeconds(-leadSeconds) > now || !(event.startsAt > now))
        return std::nullopt;
    // With the pen open already, the rider can join it now.
    const std::string body = event.startsAt.addingSeconds(-penSeconds) > now
                                 ? bodyOf(event)
                                 : formatText(StringTable::lookup("Starts at %@. The pen is open now."), DeskEventFormat::time(event.startsAt).toStdString());
    return DeskEventReminder {event.id, now, event.title, body};
}

std::vector<DeskEventReminder> of(const DeskSocial& social, Date now)
{
    // Preview events, or a store without a service, give no reminders.
    if (social.isPreview() || !social.hasService())
        return {};
    std::vector<DeskEvent> gathered;
    const DeskEventsHome& home = social.home();
    if (home.special)
        gathered.push_back(*home.special);
    gathered.insert(gathered.end(), home.next.begin(), home.next.end());
    gathered.insert(gathered.end(), home.upcoming.begin(), home.upcoming.end());
    for (const DeskClubOverview& overview : social.clubs())
        gathered.insert(gathered.end(), overview.upcoming.begin(), overview.upcoming.end());
    // Events reached through a link may be in none of the lists above. They come last, so a copy
    // already accepted from those lists is the one due() keeps.
    for (const auto& [id, event] : social.linked())
        gathered.push_back(event);
    return due(gathered, now);
}

} // namespace tarvik::DeskEventReminders
