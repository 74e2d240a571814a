/*
 * Answers the social service's interface by handing each call on to one of two backend clients,
 * one for clubs and one for events. Both are built from the same account client, and nothing else
 * is kept here. The methods return the inner client's task as it is, so answers and failures reach
 * the caller unchanged, and any check of the arguments happens further in. The session comes with
 * each call, so one object can serve several riders, as the tests do.
 */
#pragma once

#include "account/client/VelmoraClient.h"
#include "events/live/DeskClubsClient.h"
#include "events/live/DeskEventsClient.h"
#include "events/live/DeskSocialService.h"

namespace tarvik {

// The social service over the account backend client: the clubs and events calls side by side.
class DeskSocialClient final : public DeskSocialService {
public:
    // The order matters: `clubsCalls` is declared before `eventsCalls` and so is initialised
    // first, copying `client` while it is still whole; only then is it moved on. With the two
    // members declared the other way round, the copy would be taken from a moved-from client.
    explicit DeskSocialClient(VelmoraClient client) : clubsCalls(client), eventsCalls(std::move(client)) {}

    QCoro::Task<std::vector<DeskAPIClub>> clubs(VelmoraSession session) const override { return clubsCalls.clubs(std::move(session)); }
    QCoro::Task<DeskAPIClubDetail> club(std::string clubID, VelmoraSession session) const override
    {
        return clubsCalls.club(std::move(clubID), std::move(session));
    }
    QCoro::Task<DeskAPIClub> createClub(std::string name, std::string place, std::optional<std::string> about, uint32_t color,
                                        VelmoraSession session) const override
    {
        return clubsCalls.createClub(std::move(name), std::move(place), std::move(about), color, std::move(session));
    }
    QCoro::Task<DeskAPIClubRef> joinClub(std::string code, VelmoraSession session) const override
    {
        return clubsCalls.joinClub(std::move(code), std::move(session));
    }
    QCoro::Task<DeskAPIMember> acceptRequest(std::string clubID, std::string userID, VelmoraSession session) const override
    {
        return clubsCalls.acceptRequest(std::move(clubID), std::move(userID), std::move(session));
    }
    QCoro::Task<> ignoreRequest(std::string clubID, std::string userID, VelmoraSession session) const override
    {
        return clubsCalls.ignoreRequest(std::move(clubID), std::move(userID), std::move(session));
    }
    // Ownership does not change hands this way: a role of owner goes out as member. Handing the
    // club over is `transferOwnership`.
    QCoro::Task<DeskAPIMember> setRole(std::string clubID, std::string userID, DeskClubRole role, VelmoraSession session) const override
    {
        return clubsCalls.setRole(std::move(clubID), std::move(userID), role, std::move(session));
    }
    QCoro::Task<DeskAPIClub> transferOwnership(std::string clubID, std::string userID, VelmoraSession session) const override
    {
        return clubsCalls.transferOwnership(std::move(clubID), std::move(userID), std::move(session));
    }
    QCoro::Task<> removeMember(std::string clubID, std::string userID, VelmoraSession session) const override
    {
        return clubsCalls.removeMember(std::move(clubID), std::move(userID), std::move(session));
    }
    QCoro::Task<> leaveClub(std::string clubID, VelmoraSession session) const override
    {
        return clubsCalls.leaveClub(std::move(clubID), std::move(session));
    }
    // No picture means removal: a PNG goes up with PUT, while an empty optional sends a DELETE
    // without a body.
    QCoro::Task<DeskAPIClub> setLogo(std::string clubID, std::optional<QByteArray> png, VelmoraSession session) const override
    {
        return clubsCalls.setLogo(std::move(clubID), std::move(png), std::move(session));
    }
    QCoro::Task<std::vector<DeskAPIEvent>> events(std::optional<Date> from, std::optional<Date> to, std::optional<std::string> clubID,
                                                  VelmoraSession session) const override
    {
        // The dates are passed as plain copies, unlike the strings and the session, which are
        // moved on.
        return eventsCalls.events(from, to, std::move(clubID), std::move(session));
    }
    QCoro::Task<DeskAPIEvent> event(std::string eventID, VelmoraSession session) const override
    {
        return eventsCalls.event(std::move(eventID), std::move(session));
    }
    QCoro::Task<DeskAPIEvent> createEvent(DeskEventRequest request, VelmoraSession session) const override
    {
        return eventsCalls.createEvent(std::move(request), std::move(session));
    }
    QCoro::Task<DeskAPIEvent> updateEvent(std::string eventID, DeskEventRequest request, VelmoraSession session) const override
    {
        return eventsCalls.updateEvent(std::move(eventID), std::move(request), std::move(session));
    }
    QCoro::Task<> cancelEvent(std::string eventID, VelmoraSession session) const override
    {
        return eventsCalls.cancelEvent(std::move(eventID), std::move(session));
    }
    // The answer is optional since leaving may come back without an event; callers have to look
    // before they read it.
    QCoro::Task<std::optional<DeskAPIEvent>> setGoing(std::string eventID, bool going, VelmoraSession session) const override
    {
        return eventsCalls.setGoing(std::move(eventID), going, std::move(session));
    }

private:
    DeskClubsClient clubsCalls;
    DeskEventsClient eventsCalls;
};

} // namespace tarvik
