#pragma once

#include "account/VelmoraSession.h"
#include "events/DeskClubOverview.h"
#include "events/DeskClubRole.h"
#include "events/DeskEvent.h"
#include "foundation/Date.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class DeskSocialService;

// What the stand-in events and clubs lists call, in domain records: whether a rider is signed
// in, the events not over by a moment, the rider's clubs with their members and rides, and the
// changes the pages make. Stand-in beside `DeskSocial` until the events and clubs store (issue
// 55) calls the social service itself. Each call fails with an error whose text a rider may read.
struct DeskSocialFeed {
    std::function<bool()> signedIn;
    std::function<QCoro::Task<std::vector<DeskEvent>>(Date from)> events;
    // The rider's clubs, each opened (members, requests, its events split at `now`).
    std::function<QCoro::Task<std::vector<DeskClubOverview>>(Date now)> clubs;
    std::function<QCoro::Task<>(std::string clubID, std::string memberID, bool accept)> answerRequest;
    std::function<QCoro::Task<DeskClubOverview>(std::string name, std::string place, std::optional<std::string> about,
                                                uint32_t color, Date now)>
        createClub;
    // Asks to join the club of a code; gives the club's name.
    std::function<QCoro::Task<std::string>(std::string code)> joinClub;
    // Signs up (true) or leaves: the event as the service then shows it, or none.
    std::function<QCoro::Task<std::optional<DeskEvent>>(std::string eventID, bool going)> setGoing;
    std::function<QCoro::Task<>(std::string clubID, std::string memberID, DeskClubRole role)> setRole;
    std::function<QCoro::Task<>(std::string clubID, std::string memberID)> transferOwnership;
    std::function<QCoro::Task<>(std::string clubID, std::string memberID)> removeMember;
    std::function<QCoro::Task<>(std::string clubID)> leaveClub;

    // Every call over `service` for the session `session` gives (none: signed out).
    static DeskSocialFeed over(std::shared_ptr<const DeskSocialService> service,
                               std::function<std::optional<VelmoraSession>()> session);
    // One club with its members and its events as of `now`: events not over yet come up (by
    // start), the others are past rides (latest first). Marked loaded.
    static DeskClubOverview overview(DeskClub club, std::vector<DeskClubMember> members, const std::vector<DeskEvent>& events,
                                     Date now);
    // Riders online: counted from the members once loaded, else as the club list reported it.
    static int online(const DeskClubOverview& overview);
};

} // namespace tarvik
