// The store's club detail, club month calendars and events opened through links.

#include "events/store/DeskSocial.h"

#include "diagnostics/SupportLog.h"
#include "events/DeskAPIClubDetail.h"
#include "events/DeskAPIPerson.h"
#include "events/DeskSocialRefusal.h"
#include "events/live/DeskSocialService.h"
#include "social/DeskFriendInitials.h"

#include <QPointer>

#include <algorithm>
#include <charconv>
#include <exception>

namespace tarvik {

std::string DeskSocial::monthKey(const std::string& clubID, Date monthStart)
{
    // The shortest decimal text of the double, with ".0" for whole values, so keys read back.
    char buffer[64];
    const double seconds = monthStart.unixSeconds();
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    std::string text(buffer, written.ptr);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return clubID + " " + text;
}

std::optional<DeskClubMonth> DeskSocial::month(const std::string& clubID, Date date, const Calendar& calendar) const
{
    const std::optional<DateInterval> interval = calendar.interval(Calendar::Unit::month, date);
    if (!interval)
        return std::nullopt;
    const auto found = monthList.find(monthKey(clubID, interval->start));
    if (found == monthList.end())
        return std::nullopt;
    return found->second;
}

QCoro::Task<> DeskSocial::loadMonth(std::string clubID, Date date, Calendar calendar)
{
    if (!canSend())
        co_return;
    const VelmoraSession current = *session();
    const std::optional<DateInterval> interval = calendar.interval(Calendar::Unit::month, date);
    if (!interval)
        co_return;
    const QPointer<DeskSocial> self(this);
    const int64_t atGeneration = generation;
    const std::shared_ptr<const DeskSocialService> calls = service;
    try {
        const std::vector<DeskAPIEvent> events = co_await calls->events(interval->start, interval->end, clubID, current);
        if (!self || !isCurrent(current, atGeneration))
            co_return;
        std::map<std::string, DeskClubMonth> months = monthList;
        months[monthKey(clubID, interval->start)] = DeskClubMonth::fromAPI(events, now());
        setMonths(std::move(months));
    } catch (const std::exception& error) {
        SupportLog::shared().note(SupportLog::Area::app, std::string("club month load failed: ") + error.what());
    }
}

QCoro::Task<> DeskSocial::openClub(std::string clubID)
{
    if (!canSend() || !overview(clubID))
        co_return;
    const VelmoraSession current = *session();
    opened.insert(clubID);
    const QPointer<DeskSocial> self(this);
    const int64_t atGeneration = generation;
    const std::shared_ptr<const DeskSocialService> calls = service;
    const Date at = now();
    auto detailCall = calls->club(clubID, current);
    auto eventsCall = calls->events(at.addingSeconds(-recentSeconds), at, clubID, current);
    DeskAPIClubDetail detail;
    std::vector<DeskAPIEvent> events;
    std::exception_ptr failure;
    try {
        detail = co_await std::move(detailCall);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        events = co_await std::move(eventsCall);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (!self || !isCurrent(current, atGeneration))
        co_return;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const DeskSocialRefusal& refusal) {
            // The club is gone for this rider.
            if (refusal.status == 403 || refusal.status == 404) {
                opened.erase(clubID);
                std::vector<DeskClubOverview> left = clubList;
                std::erase_if(left, [&clubID](const DeskClubOverview& o) { return o.club.id == clubID; });
                setClubs(std::move(left));
            } else {
                setFailure(refusal.description());
            }
        } catch (const std::exception& error) {
            setFailure(std::string(error.what()));
        }
        co_return;
    }
    DeskClubOverview* club = editable(clubID);
    if (!club)
        co_return;
    std::vector<DeskClubMember> requests;
    for (const DeskAPIPerson& person : detail.requests)
        requests.push_back({person.id, person.name, deskFriendInitials(person.name), DeskClubRole::member, std::nullopt});
    club->club = DeskClub::fromAPI(detail.club, std::move(requests));
    club->members.clear();
    for (const DeskAPIMember& member : detail.members)
        club->members.push_back(DeskClubMember::fromAPI(member, current.userID));
    std::vector<DeskClubRide> recent;
    for (const DeskAPIEvent& event : events) {
        if (!(event.startAt < at))
            continue;
        if (std::any_of(club->upcoming.begin(), club->upcoming.end(), [&event](const DeskEvent& e) { return e.id == event.id; }))
            continue;
        DeskClubRide ride = DeskClubRide::fromAPI(event);
        if (ride.signedUp > 0)
            recent.push_back(std::move(ride));
    }
    std::stable_sort(recent.begin(), recent.end(), [](const DeskClubRide& a, const DeskClubRide& b) { return b.date < a.date; });
    club->recent = std::move(recent);
    club->loaded = true;
    emit clubsChanged();
    emit eventsChanged();
}

QCoro::Task<> DeskSocial::loadLinked(std::string eventID)
{
    linkFailure.reset();
    if (event(eventID) || !canSend())
        co_return;
    const VelmoraSession current = *session();
    const QPointer<DeskSocial> self(this);
    const int64_t atGeneration = generation;
    const std::shared_ptr<const DeskSocialService> calls = service;
    try {
        const DeskAPIEvent reply = co_await calls->event(eventID, current);
        if (!self || !isCurrent(current, atGeneration))
            co_return;
        std::map<std::string, DeskEvent> links = linkedList;
        links[eventID] = DeskEvent::fromAPI(reply);
        setLinked(std::move(links));
    } catch (const DeskSocialRefusal&) {
        // fallback: a ride gone or closed to this rider leaves no trace.
    } catch (const std::exception& error) {
        if (self && isCurrent(current, atGeneration)) {
            self->linkFailure = error.what();
            emit self->eventsChanged();
        }
    }
}

} // namespace tarvik
