/*
 * Serves a workout library over HTTP routes and keeps it as JSON records by id in the state's
 * "library" section. The handlers registered by `install` share one instance and fetch the records
 * through `workouts()` on each request, so they keep no reference into the state between requests.
 * A stored record differs from the row a client sees: `add` turns incoming rows into records and
 * `rowOf` turns records back into rows. Likes are held as a list of installation ids, which makes
 * counting, toggling and the "liked" query work from the same data.
 */
#include "localbackend/LocalLibrary.h"

#include "localbackend/LocalBackend.h"

#include <QUuid>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace tarvik::localbackend {

namespace {

// A header of blanks trims to an empty string, which the handlers take as no installation and
// answer with 401.
std::string owner(const LocalRequest& r)
{
    return r.header("X-Velmora-Install").trimmed().toStdString();
}

// The stored "name" and "owner" are left out, so a listing does not reveal which installation
// published a workout.
Json rowOf(const std::string& id, const Json& stored)
{
    Json row = Json::object();
    row["id"] = id;
    row["content"] = stored.value("content", "");
    for (const char* key : {"author", "visibility", "type"})
        if (stored.contains(key) && stored[key].is_string())
            row[key] = stored[key];
    // The count adds the installations that liked the workout here to the figure it was added
    // with: a `baseLikes` of 40 and two entries in "likes" give 42.
    row["like_count"] = stored.value("likes", Json::array()).size() + stored.value("baseLikes", 0);
    row["starts_24h"] = stored.value("starts", 0);
    return row;
}

// Counts as `rowOf` does, so the answer to a like agrees with the next listing.
Json likeState(const Json& stored, const std::string& who)
{
    const Json likes = stored.value("likes", Json::array());
    const bool liked = std::find(likes.begin(), likes.end(), Json(who)) != likes.end();
    return Json {{"count", likes.size() + stored.value("baseLikes", 0)}, {"liked", liked}};
}

// A missing parameter, text such as "12x" and a value too large for the type all give none, so
// callers treat them alike.
std::optional<long long> number(const std::map<QString, QString>& query, const char* name)
{
    const auto it = query.find(QString::fromLatin1(name));
    if (it == query.end())
        return std::nullopt;
    bool ok = false;
    const long long value = it->second.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

Json& LocalLibrary::library()
{
    Json& l = backend.section("library");
    // Callers index "workouts" as an object, so it is put in place here first; a value of another
    // type is replaced.
    if (!l.contains("workouts") || !l["workouts"].is_object())
        l["workouts"] = Json::object();
    return l;
}

Json& LocalLibrary::workouts()
{
    return library()["workouts"];
}

QString LocalLibrary::baseURL() const
{
    return backend.url(QStringLiteral("library/")).toString();
}

// A row without an id gets a new UUID. An id already in use has its whole record replaced,
// including likes, start count and owner.
std::string LocalLibrary::add(Json row)
{
    const std::string id = row.value("id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    Json stored = Json::object();
    stored["content"] = row.value("content", "");
    for (const char* key : {"author", "visibility", "type", "name"})
        if (row.contains(key))
            stored[key] = row[key];
    // The given count becomes the fixed base while the list of likes starts empty, so later likes
    // add to it.
    stored["baseLikes"] = row.value("like_count", 0);
    stored["starts"] = row.value("starts_24h", 0);
    stored["likes"] = Json::array();
    workouts()[id] = stored;
    return id;
}

void LocalLibrary::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalLibrary>(backend);

    backend.route("GET", QStringLiteral("library/workouts"), [shared](LocalRequest& r) {
        const auto author = r.query.find(QStringLiteral("author"));
        const auto type = r.query.find(QStringLiteral("type"));
        Json rows = Json::array();
        for (const auto& [id, stored] : shared->workouts().items()) {
            // A record without a visibility counts as public. Any other value hides it from
            // everyone here, its publisher included.
            if (stored.value("visibility", "public") != "public")
                continue;
            if (author != r.query.end() && stored.value("author", "") != author->second.toStdString())
                continue;
            // The parameter is a comma-separated list, and one match is enough: "a,b" finds
            // records of type "a" or "b". A record without a type matches only an empty entry.
            if (type != r.query.end() &&
                !type->second.split(u',').contains(QString::fromStdString(stored.value("type", ""))))
                continue;
            rows.push_back(rowOf(id, stored));
        }
        // A negative or unreadable offset starts at the first row, and a missing limit runs to the
        // end. With 5 rows, offset 3 and limit 10 give the rows at 3 and 4.
        const auto offset = std::max(0LL, number(r.query, "offset").value_or(0));
        const auto limit = number(r.query, "limit");
        Json page = Json::array();
        for (long long i = offset; i < static_cast<long long>(rows.size()) && (!limit || i < offset + *limit); ++i)
            page.push_back(rows[static_cast<std::size_t>(i)]);
        return LocalResponse::of(page);
    });

    backend.route("GET", QStringLiteral("library/workouts/liked"), [shared](LocalRequest& r) {
        const std::string who = owner(r);
        if (who.empty())
            return LocalResponse::error(401, "installation required");
        Json ids = Json::array();
        // Visibility is not checked here, so a workout that was liked and later hidden still
        // appears among the ids.
        for (const auto& [id, stored] : shared->workouts().items()) {
            const Json likes = stored.value("likes", Json::array());
            if (std::find(likes.begin(), likes.end(), Json(who)) != likes.end())
                ids.push_back(id);
        }
        return LocalResponse::of(ids);
    });

    // One handler serves both methods and copies `method`, because the loop variable is gone when
    // a request arrives.
    for (const QByteArray& method : {QByteArray("PUT"), QByteArray("DELETE")}) {
        backend.route(method, QStringLiteral("library/workouts/{id}/like"), [shared, method](LocalRequest& r) {
            const std::string who = owner(r);
            if (who.empty())
                return LocalResponse::error(401, "installation required");
            Json& all = shared->workouts();
            // Checked before indexing, since `[]` on a missing key would create an empty workout.
            if (!all.contains(r.param("id")))
                return LocalResponse::error(404, "no such workout");
            Json& stored = all[r.param("id")];
            Json& likes = stored["likes"];
            if (!likes.is_array())
                likes = Json::array();
            // Looking the installation up first makes both calls repeatable: a second PUT adds no
            // second like, and a DELETE without a like changes nothing.
            const auto it = std::find(likes.begin(), likes.end(), Json(who));
            if (method == "PUT" && it == likes.end())
                likes.push_back(who);
            else if (method == "DELETE" && it != likes.end())
                likes.erase(it);
            return LocalResponse::of(likeState(stored, who));
        });
    }

    backend.route("POST", QStringLiteral("library/workouts"), [shared](LocalRequest& r) {
        const std::string who = owner(r);
        if (who.empty())
            return LocalResponse::error(401, "installation required");
        const Json body = r.json();
        if (!body.contains("name") || !body.contains("content") || !body["content"].is_string())
            return LocalResponse::error(400, "name and content are required");
        Json row = body;
        // Without the client's id, `add` creates a fresh one, so publishing cannot replace an
        // existing workout.
        row.erase("id");
        const std::string id = shared->add(row);
        // Set after `add`, which copies only the members it knows and would drop an "owner" in the
        // row.
        shared->workouts()[id]["owner"] = who;
        return LocalResponse::of(Json {{"id", id}}, 201);
    });

    backend.route("PUT", QStringLiteral("library/workouts/{id}"), [shared](LocalRequest& r) {
        const std::string who = owner(r);
        if (who.empty())
            return LocalResponse::error(401, "installation required");
        Json& all = shared->workouts();
        if (!all.contains(r.param("id")))
            return LocalResponse::error(404, "no such workout");
        Json& stored = all[r.param("id")];
        // Seeded workouts have no owner and compare as empty. `who` is not empty at this point, so
        // they cannot be changed through this route.
        if (stored.value("owner", "") != who)
            return LocalResponse::error(403, "not yours");
        const Json body = r.json();
        // Members missing from the body keep their value; likes, starts, author and owner cannot
        // be changed here.
        for (const char* key : {"name", "content", "visibility", "type"})
            if (body.contains(key))
                stored[key] = body[key];
        return LocalResponse::of(Json::object());
    });

    backend.route("POST", QStringLiteral("library/workouts/{id}/start"), [shared](LocalRequest& r) {
        if (owner(r).empty())
            return LocalResponse::error(401, "installation required");
        Json& all = shared->workouts();
        if (!all.contains(r.param("id")))
            return LocalResponse::error(404, "no such workout");
        Json& stored = all[r.param("id")];
        stored["starts"] = stored.value("starts", 0) + 1;
        return LocalResponse::empty(204);
    });

    backend.provide(shared);
}

bool LocalLibrary::seed(const std::filesystem::path& folder)
{
    // Makes seeding harmless to repeat: one stored workout is enough to skip the folder.
    if (!workouts().empty())
        return true;
    std::error_code error;
    // With an error code passed, a folder that cannot be opened yields no entries instead of
    // throwing, and the return value reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".zwo")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Empty or unreadable files are skipped without affecting the result. "tempo.zwo" is
        // stored under the id "tempo".
        if (!content.empty())
            add(Json {{"id", entry.path().stem().string()}, {"content", content}, {"author", houseAuthor}});
    }
    return !error;
}

} // namespace tarvik::localbackend
