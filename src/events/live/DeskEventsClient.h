#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskEventRequest.h"
#include "foundation/Date.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The events calls of the account backend (v1/events...), answering wire records. Replies are
// read whole or fail with a JsonError; refusals fail as DeskSocialRefusal, other statuses as
// `VelmoraClient::validate` maps them; ids outside the safe set fail before any traffic. A
// value: copies share the client.
class DeskEventsClient {
public:
    explicit DeskEventsClient(VelmoraClient client) : base(std::move(client)) {}

    // GET v1/events with the query items `from`, `to` (UTC with milliseconds) and `club`, each
    // only when given: {events: [...]}.
    QCoro::Task<std::vector<DeskAPIEvent>> events(std::optional<Date> from, std::optional<Date> to, std::optional<std::string> clubID,
                                                  VelmoraSession session) const;
    // GET v1/events/{event}: {event}.
    QCoro::Task<DeskAPIEvent> event(std::string eventID, VelmoraSession session) const;
    // POST v1/events with the request's JSON: {event}.
    QCoro::Task<DeskAPIEvent> createEvent(DeskEventRequest request, VelmoraSession session) const;
    // PATCH v1/events/{event} with the request's JSON: {event}.
    QCoro::Task<DeskAPIEvent> updateEvent(std::string eventID, DeskEventRequest request, VelmoraSession session) const;
    // DELETE v1/events/{event}; any body.
    QCoro::Task<> cancelEvent(std::string eventID, VelmoraSession session) const;
    // PUT (going) or DELETE v1/events/{event}/going: {event}; none when leaving answers nothing.
    QCoro::Task<std::optional<DeskAPIEvent>> setGoing(std::string eventID, bool going, VelmoraSession session) const;

private:
    VelmoraClient base;
};

} // namespace tarvik
