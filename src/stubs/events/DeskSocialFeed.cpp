/*
 * Turns a social service and a source of sessions into functions that speak domain records instead
 * of API ones. Apart from signedIn, each function starts a coroutine that takes the current
 * session through required(), makes its service call, awaits it and converts whatever it gives
 * back. Clubs, whether listed or just created, pass through opened(), which fetches detail and
 * events and hands them to overview(). overview() and online() touch neither service nor session
 * and work on plain values.
 */
#include "stubs/events/DeskSocialFeed.h"
#include "social/DeskFriendInitials.h"

#include "account/VelmoraSyncError.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskAPIPerson.h"
#include "events/live/DeskSocialService.h"

#include <algorithm>

namespace tarvik {

namespace {

// An empty function and one that gives no session both end in the unauthorized error. The
// coroutines below call this in their bodies, so the error reaches whoever awaits the task. The
// session is asked for again on each call, so a change between two calls is picked up.
VelmoraSession required(const std::function<std::optional<VelmoraSession>()>& session)
{
    if (auto current = session ? session() : std::nullopt)
        return *current;
    throw VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized);
}

DeskClubRide pastRide(const DeskEvent& event)
{
    DeskClubRide ride;
    ride.id = event.id;
    ride.title = event.title;
    ride.kind = event.kind;
    ride.date = event.startsAt;
    // The same 60 minute default that overview() uses to decide whether the event is over; the two
    // must agree.
    ride.minutes = event.minutes.value_or(60);
    ride.laps = event.laps;
    ride.routeID = event.routeID;
    // The event's own count wins; only without one are the listed riders counted, so three riders
    // and no count give 3.
    ride.signedUp = event.going.value_or(static_cast<int>(event.riders.size()));
    // At most four initials are kept: six riders leave the first four, while signedUp still holds
    // the full number.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, event.riders.size()); ++i)
        ride.riders.push_back(event.riders[i].initials);
    return ride;
}

// The parameters are taken by value because the coroutine's frame has to own them across both
// awaits; a reference could dangle once the caller moves on.
QCoro::Task<DeskClubOverview> opened(std::shared_ptr<const DeskSocialService> service, DeskAPIClub listed, VelmoraSession session,
                                     Date now)
{
    // The detail is awaited before the events are asked for, so the two requests run in sequence,
    // and a failure here means the second is never made.
    auto detailCall = service->club(listed.id, session);
    const DeskAPIClubDetail detail = co_await detailCall;
    auto eventsCall = service->events(std::nullopt, std::nullopt, listed.id, session);
    const std::vector<DeskAPIEvent> events = co_await eventsCall;
    std::vector<DeskClubMember> requests;
    for (const DeskAPIPerson& person : detail.requests)
        requests.push_back({person.id, person.name, deskFriendInitials(person.name), DeskClubRole::member, std::nullopt});
    std::vector<DeskClubMember> members;
    for (const DeskAPIMember& member : detail.members)
        members.push_back(DeskClubMember::fromAPI(member, session.userID));
    std::vector<DeskEvent> converted;
    for (const DeskAPIEvent& event : events)
        converted.push_back(DeskEvent::fromAPI(event));
    co_return DeskSocialFeed::overview(DeskClub::fromAPI(detail.club, std::move(requests)), std::move(members), converted, now);
}

} // namespace

DeskClubOverview DeskSocialFeed::overview(DeskClub club, std::vector<DeskClubMember> members, const std::vector<DeskEvent>& events,
                                          Date now)
{
    DeskClubOverview overview;
    overview.club = std::move(club);
    overview.members = std::move(members);
    overview.loaded = true;
    // The end decides, not the start: an hour's ride begun 30 minutes ago has 30 minutes left and
    // is upcoming, while one that ends exactly at now is already past.
    for (const DeskEvent& event : events) {
        // An event of unknown length counts as an hour long.
        if (event.startsAt.addingSeconds(event.minutes.value_or(60) * 60.0) > now)
            overview.upcoming.push_back(event);
        else
            overview.recent.push_back(pastRide(event));
    }
    // Stable, so events with the same start keep the order they came in.
    std::stable_sort(overview.upcoming.begin(), overview.upcoming.end(),
                     [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
    // The operands are swapped to put the latest date first.
    std::stable_sort(overview.recent.begin(), overview.recent.end(), [](const DeskClubRide& a, const DeskClubRide& b) { return b.date < a.date; });
    return overview;
}

// An empty member list falls back to the count on the club, and a club without a count gives 0.
int DeskSocialFeed::online(const DeskClubOverview& overview)
{
    if (!overview.members.empty())
        return static_cast<int>(overview.ridingNow().size());
    return overview.club.ridingCount.value_or(0);
}

namespace {

// Each call is a free coroutine over copies: the feed's functions may go while a call waits.
using Service = std::shared_ptr<const DeskSocialService>;
using Session = std::function<std::optional<VelmoraSession>()>;

QCoro::Task<std::vector<DeskEvent>> eventsFrom(Service service, Session session, Date from)
{
    // Asks by start with no club, where opened() asks by club with no start.
    auto call = service->events(from, std::nullopt, std::nullopt, required(session));
    std::vector<DeskAPIEvent> wire = co_await call;
    std::vector<DeskEvent> out;
    for (const DeskAPIEvent& event : DeskAPIEvent::collapsingSeries(std::move(wire)))
        out.push_back(DeskEvent::fromAPI(event));
    co_return out;
}

// One session serves the whole run, and the clubs are opened one after another in the order
// listed: three clubs make seven service calls, one for the list and two for each club. If any of
// them fails, the error ends the task and no partial list is given.
QCoro::Task<std::vector<DeskClubOverview>> clubsAt(Service service, Session session, Date now)
{
    const VelmoraSession current = required(session);
    auto call = service->clubs(current);
    const std::vector<DeskAPIClub> listed = co_await call;
    std::vector<DeskClubOverview> out;
    for (const DeskAPIClub& club : listed) {
        auto open = opened(service, club, current, now);
        out.push_back(co_await open);
    }
    co_return out;
}

QCoro::Task<> answer(Service service, Session session, std::string clubID, std::string memberID, bool accept)
{
    if (accept) {
        // The session is taken while the arguments are built, so when signed out neither this nor
        // the ignoring call is made.
        auto call = service->acceptRequest(std::move(clubID), std::move(memberID), required(session));
        co_await call;
    } else {
        auto call = service->ignoreRequest(std::move(clubID), std::move(memberID), required(session));
        co_await call;
    }
}

// The new club is opened like a listed one, so callers get the same shape from both. An error
// while opening it arrives after the service has already created the club.
QCoro::Task<DeskClubOverview> create(Service service, Session session, std::string name, std::string place,
                                     std::optional<std::string> about, uint32_t color, Date now)
{
    const VelmoraSession current = required(session);
    auto call = service->createClub(std::move(name), std::move(place), std::move(about), color, current);
    const DeskAPIClub made = co_await call;
    auto open = opened(service, made, current, now);
    co_return co_await open;
}

QCoro::Task<std::string> join(Service service, Session session, std::string code)
{
    auto call = service->joinClub(std::move(code), required(session));
    const DeskAPIClubRef club = co_await call;
    co_return club.name;
}

QCoro::Task<std::optional<DeskEvent>> going(Service service, Session session, std::string eventID, bool going)
{
    auto call = service->setGoing(std::move(eventID), going, required(session));
    const std::optional<DeskAPIEvent> event = co_await call;
    // No event in the reply is a valid outcome and is passed on as none, not raised as an error.
    co_return event ? std::optional(DeskEvent::fromAPI(*event)) : std::nullopt;
}

QCoro::Task<> role(Service service, Session session, std::string clubID, std::string memberID, DeskClubRole role)
{
    auto call = service->setRole(std::move(clubID), std::move(memberID), role, required(session));
    co_await call;
}

QCoro::Task<> owner(Service service, Session session, std::string clubID, std::string memberID)
{
    auto call = service->transferOwnership(std::move(clubID), std::move(memberID), required(session));
    co_await call;
}

QCoro::Task<> removal(Service service, Session session, std::string clubID, std::string memberID)
{
    auto call = service->removeMember(std::move(clubID), std::move(memberID), required(session));
    co_await call;
}

// Takes no member id, unlike removal(): the session alone says who leaves.
QCoro::Task<> leaving(Service service, Session session, std::string clubID)
{
    auto call = service->leaveClub(std::move(clubID), required(session));
    co_await call;
}

} // namespace

DeskSocialFeed DeskSocialFeed::over(std::shared_ptr<const DeskSocialService> service,
                                    std::function<std::optional<VelmoraSession>()> session)
{
    DeskSocialFeed feed;
    // Agrees with required(): an empty function counts as signed out. It holds only the session
    // source, since no service call is needed.
    feed.signedIn = [session] { return session && session().has_value(); };
    // This lambda and those below are plain functions that pass copies on, not coroutines
    // themselves. A coroutine lambda would read its captures from the closure after resuming, and
    // the closure may be destroyed by then; arguments live in the coroutine's frame. The captured
    // shared pointer also keeps the service alive as long as the feed.
    feed.events = [service, session](Date from) { return eventsFrom(service, session, from); };
    feed.clubs = [service, session](Date now) { return clubsAt(service, session, now); };
    feed.answerRequest = [service, session](std::string clubID, std::string memberID, bool accept) {
        return answer(service, session, std::move(clubID), std::move(memberID), accept);
    };
    feed.createClub = [service, session](std::string name, std::string place, std::optional<std::string> about, uint32_t color, Date now) {
        return create(service, session, std::move(name), std::move(place), std::move(about), color, now);
    };
    feed.joinClub = [service, session](std::string code) { return join(service, session, std::move(code)); };
    feed.setGoing = [service, session](std::string eventID, bool isGoing) { return going(service, session, std::move(eventID), isGoing); };
    feed.setRole = [service, session](std::string clubID, std::string memberID, DeskClubRole to) {
        return role(service, session, std::move(clubID), std::move(memberID), to);
    };
    feed.transferOwnership = [service, session](std::string clubID, std::string memberID) {
        return owner(service, session, std::move(clubID), std::move(memberID));
    };
    feed.removeMember = [service, session](std::string clubID, std::string memberID) {
        return removal(service, session, std::move(clubID), std::move(memberID));
    };
    feed.leaveClub = [service, session](std::string clubID) { return leaving(service, session, std::move(clubID)); };
    return feed;
}

} // namespace tarvik
