#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "stubs/events/DeskEvent.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The events call of the account backend: the signed-in rider's view of the events not over by
// a moment, read into the shared events record. Replies are read whole or fail with a JsonError;
// refused statuses fail as `VelmoraClient::validate` maps them. A value: copies share the client.
class DeskEventsClient {
public:
    explicit DeskEventsClient(VelmoraClient client) : base(std::move(client)) {}

    // GET v1/events with `from` as a UTC internet date-time in whole seconds.
    QCoro::Task<std::vector<DeskEvent>> events(Date from, VelmoraSession session) const;

    // One wire event; the signed-in rider (`me`) among its riders is the local rider. Kinds and
    // host kinds the app does not know read as a group ride and the service's own event.
    static DeskEvent event(const Json& wire, const std::string& me);

    // PUT (going) or DELETE v1/events/{event}/going: the event as the rider now sees it; none
    // when leaving answers without a body. A refused request fails with a DeskSocialRefusal; an
    // id that is no plain identifier fails before anything is sent.
    QCoro::Task<std::optional<DeskEvent>> setGoing(std::string eventID, bool going, VelmoraSession session) const;

private:
    VelmoraClient base;
};

} // namespace tarvik
