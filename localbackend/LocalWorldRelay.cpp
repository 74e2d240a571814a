/*
 * Runs the shared world's rooms over WebSockets: riders who connect to the same room see each
 * other join, move, send emotes and leave. A connection arrives through the backend's upgrade hook
 * or directly on the relay's own port; both end in `accept` and `admit`, which makes it a member.
 * From then on a socket's text frames go to `receive` and its disconnect to `leave`. Counters and
 * flags such as `answers`, `down`, `refusals` and `delay` simulate faults. Code that closes or
 * aborts sockets must allow for `leave` changing `members` meanwhile.
 */
#include "localbackend/LocalWorldRelay.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalEvents.h"
#include "localbackend/LocalFriends.h"

#include <QDateTime>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <cctype>

namespace tarvik::localbackend {

namespace {

constexpr qint64 maxFrameBytes = 1 << 20;
constexpr std::size_t maxRecipients = 20;
constexpr const char* prefix = "v1/world/";

// The room named by a path, or none if the path is no room: "/v1/world/event%3Aab1" gives
// "event:ab1". The slash check runs on the encoded text, so an encoded slash may be part of a
// name. "live" is kept out because that path is the HTTP live feed.
std::optional<std::string> roomOf(const QUrl& url)
{
    const QString path = url.path(QUrl::FullyEncoded);
    const QString start = QStringLiteral("/") + QLatin1String(prefix);
    if (!path.startsWith(start))
        return std::nullopt;
    const QString encoded = path.mid(start.size());
    if (encoded.isEmpty() || encoded.contains(u'/'))
        return std::nullopt;
    const std::string room = QUrl::fromPercentEncoding(encoded.toLatin1()).toStdString();
    if (room.empty() || room == "live")
        return std::nullopt;
    return room;
}

} // namespace

LocalWorldRelay::LocalWorldRelay(LocalBackend& b)
    : backend(b), server(std::make_unique<QWebSocketServer>(QStringLiteral("tarvik-local-relay"),
                                                            QWebSocketServer::SecureMode))
{
    clock = [] { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()); };
    server->setSslConfiguration(backend.tls());
    connect(server.get(), &QWebSocketServer::newConnection, this, &LocalWorldRelay::accept);
    // Port 0 lets the system pick a free port, which `url` reports.
    if (!server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("local world relay: cannot listen: " + server->errorString().toStdString());
}

LocalWorldRelay::~LocalWorldRelay()
{
    for (auto& m : members) {
        // Disconnected first, because the abort would otherwise signal `leave`, which erases from
        // `members` while this loop walks it.
        m->socket->disconnect(this);
        m->socket->abort();
        m->socket->deleteLater();
    }
}

void LocalWorldRelay::install(LocalBackend& backend)
{
    auto relay = std::make_shared<LocalWorldRelay>(backend);
    // The handler keeps only this plain pointer, so it relies on the backend holding the relay for
    // as long as upgrades can arrive.
    LocalWorldRelay* raw = relay.get();
    backend.provide(relay);
    // Upgrades on the backend's own port: a refused or unknown token is answered with 401 before
    // the handshake, as the real relay does.
    backend.upgrade(QLatin1String(prefix), [raw](QSslSocket* socket, const LocalRequest& request) -> std::optional<LocalResponse> {
        // The prepared answers come before `down` and the token check, so they go out even to a
        // valid rider. Returning none means the socket has been dealt with here.
        if (raw->answers > 0) {
            --raw->answers;
            ++raw->made;
            // The status line as it stands: the backend's own answers only know standard reasons.
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            socket->readAll();
            socket->write("HTTP/1.1 " + QByteArray::number(raw->answerStatus) + " " + raw->answerReason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            // Closes only after the buffered answer is written; an abort could lose it.
            socket->disconnectFromHost();
            return std::nullopt;
        }
        if (raw->down) {
            ++raw->made;
            return LocalResponse::error(503, "unavailable");
        }
        // A pending refusal is used up by the next attempt that gets this far, whether its token
        // is good or not.
        if (raw->refusals > 0 || !raw->userOf(request.headers)) {
            if (raw->refusals > 0)
                --raw->refusals;
            ++raw->made;
            return LocalResponse::error(401, "unauthorized");
        }
        // Not counted in `made` here: the socket comes back through `accept`, and `admit` counts
        // it, so an attempt counts once. The room name is not checked until then either.
        socket->setParent(nullptr);
        raw->server->handleConnection(socket);
        return std::nullopt;
    });
}

QUrl LocalWorldRelay::url() const
{
    return QUrl(QStringLiteral("wss://127.0.0.1:%1/").arg(server->serverPort()));
}

// Wraps the bare headers in a request, so both ways in share the accounts' own token check.
std::optional<std::string> LocalWorldRelay::userOf(const std::map<QByteArray, QByteArray>& headers) const
{
    LocalRequest request;
    request.headers = headers;
    return backend.get<LocalAccounts>().userOf(request);
}

void LocalWorldRelay::accept()
{
    // Empties the queue, since several connections may be waiting when the signal is handled.
    while (server->hasPendingConnections()) {
        QWebSocket* socket = server->nextPendingConnection();
        if (!socket)
            continue;
        socket->setParent(this);
        // Set before the socket is admitted, so the limit holds before its first frame is handled.
        socket->setMaxAllowedIncomingMessageSize(maxFrameBytes);
        admit(socket);
    }
}

// Checks a connection after its handshake, greets it and makes it a member. The checks of the
// upgrade hook are repeated because a client can connect straight to `url`.
void LocalWorldRelay::admit(QWebSocket* socket)
{
    ++made;
    std::map<QByteArray, QByteArray> headers;
    // Header names ignore case, so they are stored in lower case for lookup.
    for (const QByteArray& name : socket->request().rawHeaderList())
        headers[name.toLower()] = socket->request().rawHeader(name);
    const auto room = roomOf(socket->requestUrl());
    const auto user = userOf(headers);
    if (down) {
        // The handshake is done, so an HTTP status can no longer be sent and a close code has to
        // tell the client. 1013 is the registered code for "try again later".
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(1013));
        socket->deleteLater();
        return;
    }
    if (refusals > 0 || !user || !room) {
        if (refusals > 0)
            --refusals;
        // A code from the range 4000 to 4999, which WebSocket leaves to applications. A path
        // without a valid room ends here too, even with a good token.
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(4401));
        socket->deleteLater();
        return;
    }
    auto member = std::make_unique<Member>();
    member->socket = socket;
    // Ids belong to connections, not users: a rider who reconnects, or connects twice, gets a new
    // one.
    member->id = nextID++;
    member->room = *room;
    member->userID = *user;
    member->name = LocalAccounts::riderName(backend.get<LocalAccounts>().user(*user));
    if (room->rfind("event:", 0) == 0) {
        // `leave` does not hand the slot back, so a rider who returns to the event gets a later
        // one.
        member->slot = nextSlot[*room]++;
        // A room of one of the backend's own events knows its times from the event.
        if (!events.count(*room))
            if (Json scheduled = scheduledEvent(*room); !scheduled.is_null())
                events[*room] = std::move(scheduled);
    }

    Json hello = {{"t", "hello"}, {"proto", 1}, {"you", member->id}, {"rookie", false}, {"now", clock()}};
    if (const auto e = events.find(*room); e != events.end())
        hello["event"] = e->second;
    if (member->slot)
        hello["slot"] = *member->slot;
    // Built before the new member is added, so riders do not find themselves in their own list.
    // Someone who has not sent a position yet is listed with name and id only.
    Json list = Json::array();
    for (const auto& other : members) {
        if (other->room != *room)
            continue;
        Json r = other->position.is_object() ? other->position : Json::object();
        // The stamp of the last position is left out of the list; the live "pos" messages do carry
        // it.
        r.erase("at");
        r["id"] = other->id;
        r["name"] = other->name;
        r["userId"] = other->userID;
        if (other->slot)
            r["slot"] = *other->slot;
        list.push_back(std::move(r));
    }
    hello["riders"] = std::move(list);
    // Riders who share a room have met: the friends' suggestions after the ride name them.
    const std::string metAt =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(clock())).toUTC().toString(Qt::ISODate).toStdString();
    // The meeting is recorded in both directions. A second connection of the same user is skipped,
    // so nobody meets themselves.
    for (const auto& other : members) {
        if (other->room != *room || other->userID == member->userID)
            continue;
        backend.get<LocalFriends>().met(member->userID, other->userID, metAt);
        backend.get<LocalFriends>().met(other->userID, member->userID, metAt);
    }
    Json join = {{"t", "join"}, {"id", member->id}, {"name", member->name}, {"userId", member->userID}};
    if (member->slot)
        join["slot"] = *member->slot;

    // Stays valid after the move below, which hands over the pointer and leaves the Member in
    // place.
    Member& m = *member;
    members.push_back(std::move(member));
    // The member is looked up by socket for each frame instead of being captured, because it may
    // be gone by then.
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        if (Member* found = find(socket))
            receive(*found, text);
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { leave(socket); });
    // The greeting goes to the new rider before the others hear of the join, which leaves the
    // newcomer out.
    deliver(socket, hello.dump());
    broadcast(m.room, join, m.id);
    emit joined();
}

// Handles one text frame. Every frame is recorded in `frames` and signalled, also one that is
// malformed or of an unknown type; only well-formed "pos", "time" and "emote" messages have an
// effect.
void LocalWorldRelay::receive(Member& member, const QString& text)
{
    frames.push_back(text.toStdString());
    Json message;
    try {
        message = Json::parse(frames.back());
    } catch (const Json::exception&) {
        // A frame that is no JSON is dropped, as the live relay drops it; it still counts as received.
        emit frameReceived();
        return;
    }
    const std::string type = message.is_object() && message.contains("t") && message["t"].is_string()
                                 ? message["t"].get<std::string>()
                                 : std::string();
    if (type == "pos" && message.contains("d") && message["d"].is_number()) {
        Json pos = Json::object();
        // Only these keys are passed on; anything else a client adds is dropped. The result
        // replaces the old position as a whole, so a key missing from this frame is not carried
        // over from the last one.
        for (const char* key : {"d", "v", "c", "p", "country", "wkg", "w", "st"}) {
            if (message.contains(key))
                pos[key] = message[key];
        }
        // Stamped with the relay's clock, not a time the client claims.
        pos["at"] = clock();
        member.position = pos;
        Json out = pos;
        out["t"] = "pos";
        out["id"] = member.id;
        broadcast(member.room, out, member.id);
    } else if (type == "time" && message.contains("c") && message["c"].is_number()) {
        // Returns the client's own value beside the relay's time and only to the sender, who can
        // match the reply to its question and work out the clock offset.
        deliver(member.socket, Json {{"t", "time"}, {"c", message["c"]}, {"now", clock()}}.dump());
    } else if (type == "emote" && message.contains("to") && message["to"].is_array() && message.contains("e") && message["e"].is_string()) {
        const Json out = {{"t", "emote"}, {"from", member.id}, {"e", message["e"]}};
        std::size_t count = 0;
        for (const Json& to : message["to"]) {
            // The first 20 entries are served and the 21st ends the loop. So does one that is no
            // unsigned number: [2, -1, 3] reaches only rider 2.
            if (++count > maxRecipients || !to.is_number_unsigned())
                break;
            for (const auto& other : members) {
                // Recipients must be in the sender's room; unknown ids and the sender's own are
                // passed over silently.
                if (other->room == member.room && other->id == to.get<uint32_t>() && other->id != member.id)
                    deliver(other->socket, out.dump());
            }
        }
    }
    emit frameReceived();
}

void LocalWorldRelay::leave(QWebSocket* socket)
{
    const auto it = std::find_if(members.begin(), members.end(), [socket](const auto& m) { return m->socket == socket; });
    if (it == members.end())
        return;
    // Copied out because the erase destroys the Member. Erasing before the broadcast also keeps
    // the message from going to the closed socket.
    const std::string room = (*it)->room;
    const uint32_t id = (*it)->id;
    members.erase(it);
    socket->deleteLater();
    broadcast(room, Json {{"t", "leave"}, {"id", id}});
    emit left();
}

void LocalWorldRelay::deliver(QWebSocket* socket, const std::string& text)
{
    if (delay <= 0) {
        socket->sendTextMessage(QString::fromStdString(text));
        return;
    }
    // The socket may be deleted while the message waits; the guarded pointer is then null and the
    // message is dropped. With `this` as context, the timer does not fire once the relay is gone.
    QPointer<QWebSocket> target(socket);
    QTimer::singleShot(delay, this, [target, text] {
        if (target)
            target->sendTextMessage(QString::fromStdString(text));
    });
}

void LocalWorldRelay::broadcast(const std::string& room, const Json& message, uint32_t except)
{
    const std::string text = message.dump();
    for (const auto& m : members) {
        if (m->room == room && m->id != except)
            deliver(m->socket, text);
    }
}

LocalWorldRelay::Member* LocalWorldRelay::find(QWebSocket* socket)
{
    for (auto& m : members) {
        if (m->socket == socket)
            return m.get();
    }
    return nullptr;
}

// Cuts the connections without a closing handshake, so clients see a lost connection, not a close
// code.
void LocalWorldRelay::dropAll()
{
    // Works on a copy, because an abort can run `leave` at once and erase from `members`.
    std::vector<QWebSocket*> sockets;
    for (const auto& m : members)
        sockets.push_back(m->socket);
    for (QWebSocket* s : sockets)
        s->abort();
}

// Unlike `dropAll`, this closes with a handshake, so clients receive `code`.
void LocalWorldRelay::closeAll(int code)
{
    std::vector<QWebSocket*> sockets;
    for (const auto& m : members)
        sockets.push_back(m->socket);
    for (QWebSocket* s : sockets)
        s->close(static_cast<QWebSocketProtocol::CloseCode>(code));
}

// Builds the event info of a room from the backend's own events, or null if none matches or its
// start cannot be read. Only the event's id is lowered: "AB1" matches the room "event:ab1", while
// the room's name is compared as it stands.
Json LocalWorldRelay::scheduledEvent(const std::string& room) const
{
    const std::string id = room.substr(std::string_view("event:").size());
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    for (const Json& event : backend.get<LocalEvents>().events()) {
        if (!event.is_object() || lower(event.value("id", std::string())) != id)
            continue;
        const QDateTime start =
            QDateTime::fromString(QString::fromStdString(event.value("startAt", std::string())), Qt::ISODateWithMs);
        if (!start.isValid())
            return nullptr;
        const double startAt = static_cast<double>(start.toMSecsSinceEpoch());
        // Times are in milliseconds, so 90 minutes put the end 5,400,000 after the start; without
        // "minutes" it is 60 minutes. The id keeps its own spelling here.
        Json info {{"id", event.value("id", std::string())},
                   {"kind", event.value("kind", std::string("group_ride"))},
                   {"startAt", startAt},
                   {"endAt", startAt + 60000.0 * static_cast<double>(event.value("minutes", int64_t {60}))},
                   {"routeId", event.value("routeId", std::string())}};
        if (event.contains("keepTogether") && event["keepTogether"].is_boolean())
            info["keepTogether"] = event["keepTogether"];
        return info;
    }
    return nullptr;
}

void LocalWorldRelay::setEvent(const std::string& room, const Json& event)
{
    // Kept as well as sent, so riders who join later get it in their greeting.
    events[room] = event;
    broadcast(room, Json {{"t", "event"}, {"event", event}});
}

void LocalWorldRelay::cancelEvent(const std::string& room)
{
    // The stored event is left as it is, so a later greeting still carries it.
    broadcast(room, Json {{"t", "event"}, {"cancelled", true}});
}

// Sends the text unchecked, so it can be something that is no valid message; `delay` still
// applies.
void LocalWorldRelay::sendRaw(const std::string& room, const std::string& text)
{
    for (const auto& m : members) {
        if (m->room == room)
            deliver(m->socket, text);
    }
}

int LocalWorldRelay::riders(const std::string& room) const
{
    // Counts connections, so a user connected twice counts as two.
    return static_cast<int>(std::count_if(members.begin(), members.end(), [&](const auto& m) { return m->room == room; }));
}

Json LocalWorldRelay::livePositions(const std::string& room) const
{
    Json list = Json::array();
    for (const auto& m : members) {
        if (m->room != room)
            continue;
        const Json& at = m->position;
        // A missing or non-numeric value reads as 0, so a rider who has not moved yet still
        // appears, at the start and standing still.
        const auto number = [&at](const char* key) { return at.is_object() && at.contains(key) && at[key].is_number() ? at[key].get<double>() : 0.0; };
        const bool paused = at.is_object() && at.contains("p") && at["p"].is_boolean() && at["p"].get<bool>();
        list.push_back(Json {{"id", m->id}, {"d", number("d")}, {"v", number("v")}, {"p", paused}});
    }
    return list;
}

} // namespace tarvik::localbackend
