#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "stubs/events/DeskEvent.h"

#include <qcoro/qcorotask.h>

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

private:
    VelmoraClient base;
};

} // namespace tarvik
