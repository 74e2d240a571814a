/*
 * Lists, reads, creates, edits, cancels and signs up for events over the shared base client. The
 * calls follow one path: build the request, await the reply, let DeskClubsClient::check throw on a
 * refusal or a bad status, then parse what the call returns. Event and club calls thus fail alike,
 * and no event is read from a reply that was rejected.
 */
#include "events/live/DeskEventsClient.h"

#include "account/VelmoraWire.h"
#include "events/live/DeskClubsClient.h"
#include "foundation/Json.h"

namespace tarvik {

namespace {

QString eventPath(const std::string& eventID)
{
    return QStringLiteral("v1/events/") + VelmoraClient::pathID(eventID);
}

// The wrapper key is read outside the try and the event inside it, so only errors from the event's
// own fields pass through insideKey.
DeskAPIEvent eventIn(const Json& body)
{
    const Json value = json::get<Json>(body, "event");
    try {
        return DeskAPIEvent::fromJson(value);
    } catch (const JsonError& error) {
        throw error.insideKey("event");
    }
}

} // namespace

// A filter is added only when given; with none the query stays empty and the range is left to the
// backend.
QCoro::Task<std::vector<DeskAPIEvent>> DeskEventsClient::events(std::optional<Date> from, std::optional<Date> to,
                                                                std::optional<std::string> clubID, VelmoraSession session) const
{
    VelmoraClient::QueryItems query;
    if (from)
        query.emplace_back(QStringLiteral("from"), QString::fromStdString(DeskEventRequest::utcText(*from)));
    if (to)
        query.emplace_back(QStringLiteral("to"), QString::fromStdString(DeskEventRequest::utcText(*to)));
    // This is a query value rather than a path segment, so it goes through safeID instead of
    // pathID.
    if (clubID)
        query.emplace_back(QStringLiteral("club"), QString::fromStdString(VelmoraClient::safeID(*clubID)));
    auto call = base.send(QStringLiteral("v1/events"), "GET", std::move(session), std::nullopt, std::nullopt, std::move(query));
    const VelmoraClient::Reply reply = co_await call;
    DeskClubsClient::check(reply);
    co_return velmorawire::getArray(reply.json(), "events", [](const Json& wire) { return DeskAPIEvent::fromJson(wire); });
}

QCoro::Task<DeskAPIEvent> DeskEventsClient::event(std::string eventID, VelmoraSession session) const
{
    auto call = base.send(eventPath(eventID), "GET", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    DeskClubsClient::check(reply);
    co_return eventIn(reply.json());
}

QCoro::Task<DeskAPIEvent> DeskEventsClient::createEvent(DeskEventRequest request, VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/events"), "POST", std::move(session), request.json());
    const VelmoraClient::Reply reply = co_await call;
    DeskClubsClient::check(reply);
    co_return eventIn(reply.json());
}

// The request is serialised by the same json() as in createEvent, so the PATCH carries whatever
// that writes, not a difference from the stored event.
QCoro::Task<DeskAPIEvent> DeskEventsClient::updateEvent(std::string eventID, DeskEventRequest request, VelmoraSession session) const
{
    auto call = base.send(eventPath(eventID), "PATCH", std::move(session), request.json());
    const VelmoraClient::Reply reply = co_await call;
    DeskClubsClient::check(reply);
    co_return eventIn(reply.json());
}

QCoro::Task<> DeskEventsClient::cancelEvent(std::string eventID, VelmoraSession session) const
{
    auto call = base.send(eventPath(eventID), "DELETE", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    DeskClubsClient::check(reply);
}

// Signing up and leaving share one path and differ by verb, PUT or DELETE. Nullopt comes back only
// after leaving with an empty body; an empty body after signing up goes on to the parser.
QCoro::Task<std::optional<DeskAPIEvent>> DeskEventsClient::setGoing(std::string eventID, bool going, VelmoraSession session) const
{
    auto call = base.send(eventPath(eventID) + QStringLiteral("/going"), going ? "PUT" : "DELETE", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    DeskClubsClient::check(reply);
    // Leaving may answer with nothing: the rider no longer sees the event.
    if (!going && reply.body.isEmpty())
        co_return std::nullopt;
    co_return eventIn(reply.json());
}

} // namespace tarvik
