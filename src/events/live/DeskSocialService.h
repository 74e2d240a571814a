/*
 * Gives callers one abstract interface for reading and changing clubs and events, with the work
 * left to subclasses. The session comes in with each call, so the interface itself ties an object
 * to no rider. Each call returns a QCoro task, and its result or failure reaches the caller when
 * that task is awaited. Arguments are taken by value, so an override written as a coroutine keeps
 * its own copies in its frame while it is suspended.
 */
#pragma once

#include "account/VelmoraSession.h"
#include "events/DeskAPIClub.h"
#include "events/DeskAPIClubDetail.h"
#include "events/DeskAPIClubRef.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskAPIMember.h"
#include "events/DeskClubRole.h"
#include "events/DeskEventRequest.h"
#include "foundation/Date.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The seventeen events and clubs operations of the account backend, each one request for the
// signed-in session, answering wire records. A refusal (the ride is full, only admins may) fails
// as a DeskSocialRefusal; other failures as VelmoraSyncError, transport or reading errors.
// Identifiers that go into a path are checked before anything is sent.
class DeskSocialService {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~DeskSocialService() = default;

    virtual QCoro::Task<std::vector<DeskAPIClub>> clubs(VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIClubDetail> club(std::string clubID, VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIClub> createClub(std::string name, std::string place, std::optional<std::string> about,
                                                uint32_t color, VelmoraSession session) const = 0;
    // Takes a code instead of a club id, so the caller learns which club it was from the returned
    // reference.
    virtual QCoro::Task<DeskAPIClubRef> joinClub(std::string code, VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIMember> acceptRequest(std::string clubID, std::string userID, VelmoraSession session) const = 0;
    // An empty task carries no record: finishing without an exception is the whole answer.
    virtual QCoro::Task<> ignoreRequest(std::string clubID, std::string userID, VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIMember> setRole(std::string clubID, std::string userID, DeskClubRole role,
                                               VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIClub> transferOwnership(std::string clubID, std::string userID, VelmoraSession session) const = 0;
    virtual QCoro::Task<> removeMember(std::string clubID, std::string userID, VelmoraSession session) const = 0;
    virtual QCoro::Task<> leaveClub(std::string clubID, VelmoraSession session) const = 0;
    // The type keeps no image (nullopt) apart from an empty byte array, so an implementation must
    // handle both.
    virtual QCoro::Task<DeskAPIClub> setLogo(std::string clubID, std::optional<QByteArray> png, VelmoraSession session) const = 0;
    virtual QCoro::Task<std::vector<DeskAPIEvent>> events(std::optional<Date> from, std::optional<Date> to,
                                                          std::optional<std::string> clubID, VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIEvent> event(std::string eventID, VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIEvent> createEvent(DeskEventRequest request, VelmoraSession session) const = 0;
    virtual QCoro::Task<DeskAPIEvent> updateEvent(std::string eventID, DeskEventRequest request, VelmoraSession session) const = 0;
    virtual QCoro::Task<> cancelEvent(std::string eventID, VelmoraSession session) const = 0;
    // Names the wanted state instead of flipping the present one. A call can succeed without an
    // event, so check the optional before reading it.
    virtual QCoro::Task<std::optional<DeskAPIEvent>> setGoing(std::string eventID, bool going, VelmoraSession session) const = 0;
};

} // namespace tarvik
