/*
 * Keeps the riders' clubs as JSON objects in one stored array and answers the HTTP routes that
 * list, create, join, run and leave them. Apart from the route that serves a logo image, the
 * handlers first identify the rider, then find the club and pass it through shown, which both
 * tests membership and builds that rider's view. Changes go to the stored object and are followed
 * by persist. shown calls admit, which can add the rider to a club with an "everyone" role, so
 * even a read may write. Pointers from find, member and ride lead into the stored arrays and hold
 * only until those change.
 */
#include "localbackend/LocalClubs.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include "foundation/PngChunks.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QUrl>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::localbackend {

namespace {

// The pixels of an uploaded logo as a fresh PNG: only the chunks a picture needs reach the
// decoder (text chunks of a few kilobytes inflate to gigabytes in every reader), a picture of more
// than 4096 × 4096 is refused before it decodes, and nothing of the upload but its pixels is kept.
std::optional<QByteArray> reencodedLogo(const QByteArray& body)
{
    const std::optional<std::string> picture = PngChunks::pictureOnly(std::string_view(body.constData(), std::size_t(body.size())));
    if (!picture)
        return std::nullopt;
    // The buffer gets its own copy of the filtered bytes, so from here on the decoder sees what
    // PngChunks let through and not the upload itself.
    QBuffer in;
    in.setData(picture->data(), qsizetype(picture->size()));
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in, "png");
    // If this were on, the reader would ignore the "png" given above and pick a decoder from the
    // bytes alone.
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    // The limit is on the area, not on each side: 8192 × 2048 is exactly 16777216 pixels and
    // passes, 4097 × 4096 does not. The product is taken in 64 bits because a 32-bit one could
    // overflow for large declared sizes and slip under the limit.
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > 4096LL * 4096)
        return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // A failed write and a write that leaves no bytes both count as a refused logo, so a caller
    // that gets a value has bytes to store.
    if (!QImageWriter(&buffer, "png").write(image) || out.isEmpty())
        return std::nullopt;
    return out;
}

// Upper case, only the ASCII letters and digits.
std::string normalized(const std::string& code)
{
    // Lets a code match however it was typed: "abcd-23 45" becomes "ABCD2345". Input without an
    // ASCII letter or digit gives an empty string, which callers have to treat as no code.
    std::string out;
    for (const QChar c : QString::fromStdString(code).toUpper())
        if (c.unicode() < 128 && c.isLetterOrNumber())
            out += static_cast<char>(c.unicode());
    return out;
}

// Eight characters drawn independently from 32, which gives 2^40 possible codes. The alphabet
// leaves out I, O, 0 and 1, and holds only upper case letters and digits, so normalized returns
// such a code unchanged.
std::string randomCode()
{
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
    return out;
}

} // namespace

// The returned reference is the stored array itself, so edits through it are edits to the
// backend's data and need a persist afterwards. A missing value, or one of another type, is
// replaced by an empty array, so callers can loop and append without checking.
Json& LocalClubs::clubs()
{
    Json& list = backend.section("clubs")["clubs"];
    if (!list.is_array())
        list = Json::array();
    return list;
}

// Fills in the lists a club came without, because other methods index and loop over them directly.
// The append may move the stored clubs in memory, so a Json pointer obtained from find or ride
// before this call must not be used after it.
void LocalClubs::add(Json club)
{
    for (const char* list : {"members", "requests", "events"})
        if (!club.contains(list))
            club[list] = Json::array();
    clubs().push_back(std::move(club));
    backend.persist();
}

// Returns the stored entry, not a copy, so a role can be changed through it. Adding or removing a
// member may move the entries and leaves the pointer stale.
Json* LocalClubs::member(Json& club, const std::string& id)
{
    for (Json& m : club["members"])
        if (m.value("id", std::string()) == id)
            return &m;
    return nullptr;
}

// Gate for the routes only owners and admins may use. An empty result means go on, with club and
// role filled in; otherwise the result is the response to send: 401 without a rider, 404 for an
// unknown club, 403 for a plain member. A rider outside the club gets the same 404 as for a club
// that does not exist.
std::optional<LocalResponse> LocalClubs::managed(const LocalRequest& r, Json** club, std::string* role)
{
    const auto me = backend.get<LocalAccounts>().userOf(r);
    if (!me)
        return LocalResponse::error(401, "unauthorized");
    *club = find(r.param("club"));
    const auto view = *club ? shown(**club, *me) : std::nullopt;
    if (!view)
        return LocalResponse::error(404, "not_found");
    *role = (*view)["role"].get<std::string>();
    if (*role != "owner" && *role != "admin")
        return LocalResponse::error(403, "forbidden");
    return std::nullopt;
}

// A linear search that returns the stored club, or null when no id matches. It checks no
// membership; callers do that through shown.
Json* LocalClubs::find(const std::string& id)
{
    for (Json& club : clubs())
        if (club.value("id", std::string()) == id)
            return &club;
    return nullptr;
}

std::string LocalClubs::riderName(const std::string& me)
{
    // The one name other riders see everywhere, the profile's.
    const Json& users = backend.section("accounts")["users"];
    // The lookup below reads through a const reference, where indexing an absent key is not
    // allowed, so the key has to be checked first. A rider without an account is called "rider",
    // as is one whose name comes back empty.
    if (!users.is_object() || !users.contains(me))
        return "rider";
    const std::string name = LocalAccounts::riderName(users[me]);
    return name.empty() ? std::string("rider") : name;
}

void LocalClubs::renamed(Json& people)
{
    // A rider renamed since joining or asking is listed under the name the profile gives now;
    // people without an account or a profile name here (seeded ones) keep the name they came with.
    const Json& users = backend.section("accounts")["users"];
    if (!people.is_array() || !users.is_object())
        return;
    for (Json& person : people) {
        const std::string id = person.value("id", std::string());
        if (id.empty() || !users.contains(id))
            continue;
        // Only a name the profile gives: without one the name the person came with stays.
        const std::string email = users[id].value("email", std::string());
        // A name equal to the part of the email before the @ is taken as not coming from the
        // profile. With "ann" before the @, the name "ann" leaves the person untouched, while
        // "Anna B" replaces the name listed so far.
        if (const std::string name = riderName(id); name != email.substr(0, email.find('@')))
            person["name"] = name;
    }
}

// Adds the rider to a club whose "everyone" key holds the role that newcomers get. It does nothing
// for clubs without that key or for riders already listed, so it can run on every view without
// making duplicates.
void LocalClubs::admit(Json& club, const std::string& me)
{
    if (!club.contains("everyone") || member(club, me))
        return;
    // Riders who left or were removed are remembered in "left"; without this test their next
    // request would put them straight back. The list does not block an accepted join request: the
    // membership test above comes first, so a rider let in again stays in.
    if (club.contains("left") && std::find(club["left"].begin(), club["left"].end(), Json(me)) != club["left"].end())
        return;
    // A club has at most one owner from here: with "everyone" set to "owner" and no owner yet, the
    // first rider admitted becomes the owner and the second a "member".
    std::string role = club["everyone"].get<std::string>();
    const Json& members = club["members"];
    if (role == "owner" && std::any_of(members.begin(), members.end(),
                                       [](const Json& m) { return m.value("role", std::string()) == "owner"; }))
        role = "member";
    club["members"].push_back(Json {{"id", me}, {"name", riderName(me)}, {"role", role}});
    backend.persist();
}

// The short form of a club that is attached to each of its rides as the host. The logo key is left
// out, not set to null, when the club has no logo.
Json LocalClubs::hostRef(const Json& club)
{
    Json ref {{"id", club.value("id", std::string())}, {"name", club.value("name", std::string())}, {"color", club.value("color", int64_t {0})}};
    if (const auto url = logoUrl(club))
        ref["logoUrl"] = *url;
    return ref;
}

std::optional<std::string> LocalClubs::logoUrl(const Json& club)
{
    // A logo put here is served from this backend's address as it is now: the port changes from
    // one start to the next, so only the logo itself is kept and its address is made when asked.
    if (club.contains("logoPng"))
        return backend.url(QStringLiteral("v1/clubs/%1/logo.png").arg(QString::fromStdString(club.value("id", std::string())))).toString().toStdString();
    // Reached only without an uploaded picture, so "logoPng" wins when a club has both keys.
    if (club.contains("logoUrl") && club["logoUrl"].is_string())
        return club["logoUrl"].get<std::string>();
    return std::nullopt;
}

// Builds the club as this rider may see it, or nothing if the rider is not a member, which is why
// other methods use it as their membership test. The result is a separate object: changing it does
// not change the stored club. The stored one is passed as non-const because admit may add the
// rider to it.
std::optional<Json> LocalClubs::shown(Json& stored, const std::string& me)
{
    admit(stored, me);
    // Copied after admit has run, so a rider let in a moment ago is found below and counted in
    // memberCount.
    const Json members = stored.value("members", Json::array());
    const auto mine = std::find_if(members.begin(), members.end(),
                                   [&me](const Json& m) { return m.value("id", std::string()) == me; });
    if (mine == members.end())
        return std::nullopt;
    const std::string role = mine->value("role", std::string("member"));
    const bool manages = role == "owner" || role == "admin";
    Json club = Json::object();
    for (const char* key : {"id", "name", "place", "about", "color", "code"})
        if (stored.contains(key))
            club[key] = stored[key];
    if (const auto url = logoUrl(stored))
        club["logoUrl"] = *url;
    club["role"] = role;
    club["memberCount"] = static_cast<int64_t>(members.size());
    // Having the "riding" key is what counts, whatever its value.
    club["ridingCount"] = static_cast<int64_t>(
        std::count_if(members.begin(), members.end(), [](const Json& m) { return m.contains("riding"); }));
    club["members"] = members;
    // Current names go into the view's copy only; the stored entries keep the name they were saved
    // with.
    renamed(club["members"]);
    Json requests = stored.value("requests", Json::array());
    renamed(requests);
    // Plain members get a count of 0 and an empty list, so the view does not tell them that anyone
    // is asking to join.
    club["requestCount"] = static_cast<int64_t>(manages ? requests.size() : 0);
    club["requests"] = manages ? requests : Json::array();
    Json events = Json::array();
    for (const Json& event : stored.value("events", Json::array()))
        events.push_back(shownRide(stored, event, me));
    club["events"] = events;
    return club;
}

// Takes the ride by value, so the stored event keeps its "riders" list of ids while the copy
// trades it for a count, the rider's own answer and the host. An id that matches no named member
// is still counted: three riders of whom two are members give "going" 3 and two participants.
Json LocalClubs::shownRide(const Json& club, Json ride, const std::string& me)
{
    const Json riders = ride.value("riders", Json::array());
    ride.erase("riders");
    ride["going"] = static_cast<int64_t>(riders.size());
    ride["isGoing"] = std::find(riders.begin(), riders.end(), Json(me)) != riders.end();
    ride["host"] = Json {{"kind", "club"}, {"club", hostRef(club)}};
    // The members among them, by name, so the club's ride cards show their faces.
    Json people = Json::array();
    for (const Json& rider : riders)
        for (const Json& member : club.value("members", Json::array()))
            if (member.value("id", Json()) == rider && member.contains("name"))
                people.push_back(Json {{"id", rider}, {"name", member["name"]}});
    if (!people.empty())
        ride["participants"] = std::move(people);
    return ride;
}

// Finds the stored event behind an id, looking only in clubs the rider belongs to. The optional
// club argument receives the club that holds it and is left unset when nothing is found.
Json* LocalClubs::ride(const std::string& eventID, const std::string& me, Json** club)
{
    // Anything from "_on_" onwards is dropped, so "x_on_y" looks up "x". Without that marker find
    // returns npos and the whole id is used.
    const std::string id = eventID.substr(0, eventID.find("_on_"));
    for (Json& stored : clubs()) {
        if (!shown(stored, me))
            continue;
        for (Json& event : stored["events"])
            if (event.value("id", std::string()) == id) {
                if (club)
                    *club = &stored;
                return &event;
            }
    }
    return nullptr;
}

void LocalClubs::install(LocalBackend& backend)
{
    // One instance serves all routes: each handler holds a share of it, so it lives as long as any
    // of them does. The backend itself is held by plain pointer and has to outlive the handlers.
    auto shared = std::make_shared<LocalClubs>(backend);
    routeClubs(backend, shared);
    routeJoinRequests(backend, shared);
    routeMembers(backend, shared);
    routeLogo(backend, shared);
    backend.provide(shared);
}

void LocalClubs::routeClubs(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared)
{
    LocalBackend* server = &backend;

    backend.route("GET", "v1/clubs", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json list = Json::array();
        // The loop is by reference because shown may admit the rider to the stored club. Clubs the
        // rider does not belong to give no view and are left out of the list.
        for (Json& stored : shared->clubs())
            if (auto club = shared->shown(stored, *me))
                list.push_back(std::move(*club));
        return LocalResponse::of(Json {{"clubs", list}});
    });

    // A new club, owned by the rider who starts it.
    backend.route("POST", "v1/clubs", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        const Json body = r.json();
        const std::string name = body.value("name", std::string());
        // The length is measured without surrounding spaces, so " a " counts as one character and
        // is refused. The colour has to be a JSON integer; a string or a fraction gets 400.
        if (QString::fromStdString(name).trimmed().size() < 2 || !body.contains("color") || !body["color"].is_number_integer())
            return LocalResponse::error(400, "invalid");
        Json club {{"id", "club-" + randomCode()}, {"name", name}, {"place", body.value("place", std::string())}, {"color", body["color"]}, {"code", randomCode()}, {"requests", Json::array()}, {"events", Json::array()}};
        if (body.contains("about") && body["about"].is_string())
            club["about"] = body["about"];
        club["members"] = Json::array({Json {{"id", *me}, {"name", shared->riderName(*me)}, {"role", "owner"}}});
        // add takes its own copy, so the local club is still there to build the answer from. It
        // lists the rider as owner and has no "everyone" key, so shown always returns a view here.
        shared->add(club);
        return LocalResponse::of(Json {{"club", *shared->shown(club, *me)}}, 201);
    });

    // Asking to join by code: the club's admins let the rider in later.
    backend.route("POST", "v1/clubs/join", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        const std::string code = normalized(r.json().value("code", std::string()));
        for (Json& club : shared->clubs()) {
            // The test for an empty code matters: a club without a code normalizes to an empty
            // string too and would otherwise match a request that sent none.
            if (normalized(club.value("code", std::string())) != code || code.empty())
                continue;
            // In a club open to everyone this call has just admitted the rider, unless they left
            // before, so the answer there is 409 and no request is stored.
            if (shared->shown(club, *me))
                return LocalResponse::error(409, "already_member");
            Json& requests = club["requests"];
            if (std::any_of(requests.begin(), requests.end(), [&me](const Json& m) { return m.value("id", std::string()) == *me; }))
                return LocalResponse::error(409, "already_requested");
            requests.push_back(Json {{"id", *me}, {"name", shared->riderName(*me)}});
            server->persist();
            // The rider is not a member yet, so the answer names the club by id, name and colour
            // and does not use the full view.
            return LocalResponse::of(Json {{"club", Json {{"id", club["id"]}, {"name", club["name"]}, {"color", club["color"]}}}});
        }
        return LocalResponse::error(404, "not_found");
    });
}

void LocalClubs::routeJoinRequests(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared)
{
    LocalBackend* server = &backend;

    // Owners and admins answer join requests: accepted, the rider joins as a member.
    const auto answer = [shared, server](LocalRequest& r, bool accept) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json* club = shared->find(r.params.at("club"));
        if (!club)
            return LocalResponse::error(404, "not_found");
        const auto view = shared->shown(*club, *me);
        // A rider outside the club has an empty role here and gets the same 403 as a plain member.
        const std::string role = view ? (*view)["role"].get<std::string>() : std::string();
        if (role != "owner" && role != "admin")
            return LocalResponse::error(403, "forbidden");
        Json& requests = (*club)["requests"];
        const std::string user = r.params.at("user");
        const auto asking = std::find_if(requests.begin(), requests.end(),
                                         [&user](const Json& m) { return m.value("id", std::string()) == user; });
        if (asking == requests.end())
            return LocalResponse::error(404, "not_found");
        // Built before the erase, which ends the life of the entry that asking points to. Refusing
        // takes the same path and only skips the append, so in both cases the request is gone
        // afterwards.
        Json member {{"id", user}, {"name", asking->value("name", std::string())}, {"role", "member"}};
        requests.erase(asking);
        if (accept)
            (*club)["members"].push_back(member);
        server->persist();
        return accept ? LocalResponse::of(Json {{"member", member}}) : LocalResponse::empty();
    };
    backend.route("POST", "v1/clubs/{club}/requests/{user}/accept", [answer](LocalRequest& r) { return answer(r, true); });
    backend.route("DELETE", "v1/clubs/{club}/requests/{user}", [answer](LocalRequest& r) { return answer(r, false); });
}

void LocalClubs::routeMembers(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared)
{
    LocalBackend* server = &backend;

    // One club as the rider sees it: the club, its members and (for owners and admins) the
    // riders asking to join.
    backend.route("GET", "v1/clubs/{club}", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json* stored = shared->find(r.param("club"));
        const auto view = stored ? shared->shown(*stored, *me) : std::nullopt;
        if (!view)
            return LocalResponse::error(404, "not_found");
        Json club = *view;
        // The lists are copied out before the loop removes them from the club, because they travel
        // beside it in the answer. Events are dropped altogether, while the counts made by shown
        // stay.
        const Json members = club["members"];
        const Json requests = club["requests"];
        for (const char* key : {"members", "requests", "events"})
            club.erase(key);
        return LocalResponse::of(Json {{"club", club}, {"members", members}, {"requests", requests}});
    });

    // Owners change admins; admins make plain members admins. Nobody changes the owner.
    backend.route("PATCH", "v1/clubs/{club}/members/{user}", [shared, server](LocalRequest& r) {
        Json* club = nullptr;
        std::string role;
        if (auto refused = shared->managed(r, &club, &role))
            return *refused;
        const std::string wanted = r.json().value("role", std::string());
        if (wanted != "admin" && wanted != "member")
            return LocalResponse::error(400, "invalid");
        Json* member = shared->member(*club, r.param("user"));
        if (!member)
            return LocalResponse::error(404, "not_found");
        const std::string now = member->value("role", std::string("member"));
        // An admin has one move, from member to admin. Asking for "member" is refused whoever it
        // is for, so only the owner can turn an admin back into a member; the owner's own entry is
        // refused to both.
        if (now == "owner" || (role == "admin" && (now == "admin" || wanted == "member")))
            return LocalResponse::error(403, "forbidden");
        (*member)["role"] = wanted;
        server->persist();
        return LocalResponse::of(Json {{"member", *member}});
    });

    // The owner hands the club over and stays on as an admin.
    backend.route("POST", "v1/clubs/{club}/owner", [shared, server](LocalRequest& r) {
        Json* club = nullptr;
        std::string role;
        if (auto refused = shared->managed(r, &club, &role))
            return *refused;
        // managed lets admins through as well, so the owner is singled out here.
        if (role != "owner")
            return LocalResponse::error(403, "forbidden");
        const auto me = server->get<LocalAccounts>().userOf(r);
        const Json body = r.json();
        if (!body.contains("userId") || !body["userId"].is_string())
            return LocalResponse::error(400, "invalid");
        Json* next = shared->member(*club, body["userId"].get<std::string>());
        // Handing the club to oneself is refused. That keeps the two role changes below on
        // different entries; on the same entry the second would undo the first.
        if (!next || next->value("id", std::string()) == *me)
            return LocalResponse::error(404, "not_found");
        Json* mine = shared->member(*club, *me);
        if (!mine) {
            (*club)["members"].push_back(Json {{"id", *me}, {"name", shared->riderName(*me)}, {"role", "admin"}});
            club->erase("everyone");
        } else {
            (*mine)["role"] = "admin";
        }
        (*shared->member(*club, body["userId"].get<std::string>()))["role"] = "owner";
        server->persist();
        return LocalResponse::of(Json {{"club", *shared->shown(*club, *me)}});
    });

    // A member leaves ("me") or is removed: owners remove anyone else, admins plain members; the
    // owner leaves only a club of their own alone (which then goes).
    backend.route("DELETE", "v1/clubs/{club}/members/{user}", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json* club = shared->find(r.param("club"));
        const auto view = club ? shared->shown(*club, *me) : std::nullopt;
        if (!view)
            return LocalResponse::error(404, "not_found");
        const std::string role = (*view)["role"].get<std::string>();
        // "me" and the rider's own id mean the same, so both take the leaving branch and never the
        // removal rules further down.
        const std::string user = r.param("user") == "me" ? *me : r.param("user");
        if (user == *me) {
            if (role == "owner") {
                if ((*view)["memberCount"].get<int64_t>() > 1)
                    return LocalResponse::error(409, "owner_cannot_leave");
                Json& list = shared->clubs();
                // club points into this very array, so its address identifies the element to
                // erase. The erase makes both the pointer and the iterator invalid, hence the
                // break and the immediate answer.
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (&*it == club) {
                        list.erase(it);
                        break;
                    }
                server->persist();
                return LocalResponse::empty();
            }
            if (club->contains("everyone"))
                (*club)["left"].push_back(*me);
            // Read again: a new member of the club's object may have moved its list.
            Json& members = (*club)["members"];
            members.erase(std::remove_if(members.begin(), members.end(), [&user](const Json& m) { return m.value("id", std::string()) == user; }), members.end());
            server->persist();
            return LocalResponse::empty();
        }
        Json* member = shared->member(*club, user);
        if (!member)
            return LocalResponse::error(404, "not_found");
        const std::string theirs = member->value("role", std::string("member"));
        // Read with the rider's own role first: a member removes nobody else, nobody removes the
        // owner, and an admin removes plain members only. An owner removing an admin passes all
        // three tests.
        if (role == "member" || theirs == "owner" || (role == "admin" && theirs != "member"))
            return LocalResponse::error(403, "forbidden");
        // A removed rider stays out of a club open to everyone.
        if (club->contains("everyone"))
            (*club)["left"].push_back(user);
        Json& members = (*club)["members"];
        members.erase(std::remove_if(members.begin(), members.end(), [&user](const Json& m) { return m.value("id", std::string()) == user; }), members.end());
        server->persist();
        return LocalResponse::empty();
    });
}

void LocalClubs::routeLogo(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared)
{
    LocalBackend* server = &backend;

    // The club's logo: a PNG put by an owner or admin, served back over the backend's https.
    backend.route("PUT", "v1/clubs/{club}/logo", [shared, server](LocalRequest& r) {
        Json* club = nullptr;
        std::string role;
        if (auto refused = shared->managed(r, &club, &role))
            return *refused;
        // Checked before the body is decoded, so an upload declared as anything else costs no
        // decoding.
        if (r.header("content-type") != "image/png")
            return LocalResponse::error(400, "invalid");
        // Every member's app shows what is kept here, so the picture alone is kept, encoded anew.
        const std::optional<QByteArray> logo = reencodedLogo(r.body);
        if (!logo)
            return LocalResponse::error(400, "invalid");
        (*club)["logoPng"] = logo->toBase64().toStdString();
        // Its address is made from the backend's as each answer goes out (an address kept from
        // an earlier start would name that start's port).
        club->erase("logoUrl");
        server->persist();
        return LocalResponse::of(Json {{"club", *shared->shown(*club, *server->get<LocalAccounts>().userOf(r))}});
    });
    backend.route("DELETE", "v1/clubs/{club}/logo", [shared, server](LocalRequest& r) {
        Json* club = nullptr;
        std::string role;
        if (auto refused = shared->managed(r, &club, &role))
            return *refused;
        // Both keys have to go: with only "logoPng" erased, logoUrl would fall back to a stored
        // address and the club would still show a logo.
        club->erase("logoPng");
        club->erase("logoUrl");
        server->persist();
        return LocalResponse::of(Json {{"club", *shared->shown(*club, *server->get<LocalAccounts>().userOf(r))}});
    });
    backend.route("GET", "v1/clubs/{club}/logo.png", [shared](LocalRequest& r) {
        Json* club = shared->find(r.param("club"));
        // Only an uploaded picture is served here; a club that has just a stored "logoUrl" gets
        // 404. The picture is kept as base64 text inside the club's JSON and turned back into
        // bytes for each request.
        if (!club || !club->contains("logoPng"))
            return LocalResponse::error(404, "not_found");
        return LocalResponse {200, QByteArray::fromBase64(QByteArray::fromStdString((*club)["logoPng"].get<std::string>())), "image/png", {}};
    });
}

} // namespace tarvik::localbackend
