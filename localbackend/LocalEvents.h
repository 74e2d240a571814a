#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <QDateTime>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// Events on the local backend: rides anyone signed in can see, kept in the state's "events"
// member with the riders signed up for each. GET v1/events answers the signed-in rider's view of
// those that have not ended by `from` (and start before `to`, when given), or with `club` that
// club's rides (its own and those hosted for it): `going` counts the riders signed up and `isGoing` says whether the rider is one
// of them. GET v1/events/{event} reads one; POST v1/events hosts one (as the rider, or for a club
// the rider helps run) with the host signed up, PATCH and DELETE v1/events/{event} let its host edit or cancel it before
// it starts. Each event shows its start pen on the backend's clock: `pen` is "waiting", "open"
// from 600 s before the start, then "started". Refusals carry their code in `error`.
class LocalEvents {
public:
    explicit LocalEvents(LocalBackend& backend) : backend(backend) {}

    static void install(LocalBackend& backend);

    // Test and tool hooks. `event` is a wire event without `going` and `isGoing`.
    void add(Json event);
    void signUp(const std::string& eventID, const std::string& userID);
    std::size_t count() { return events().size(); }

    Json& events();

    // The backend's clock (the system's by default), so a test can ride an event in its own time.
    void setClock(std::function<QDateTime()> value) { clock = std::move(value); }
    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTimeUtc(); }
    // The pen of an event starting at `start`, at `now`: "waiting", "open" or "started".
    static std::string pen(const QDateTime& start, const QDateTime& now);

private:
    // The endpoints `install` registers, by what they serve.
    static void routeListing(LocalBackend& backend, const std::shared_ptr<LocalEvents>& shared);
    static void routeHosting(LocalBackend& backend, const std::shared_ptr<LocalEvents>& shared);

    std::function<QDateTime()> clock;

    LocalBackend& backend;

public:
    // The stored event (with its "riders" ids) of that id; null when there is none.
    Json* find(const std::string& eventID);
    // The stored event as the rider `me` sees it.
    Json shownTo(const Json& stored, const std::string& me);
};

} // namespace tarvik::localbackend
