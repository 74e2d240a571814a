/*
 * Talks to the library service over HTTP and turns its JSON answers into rows, like states and
 * ids. Public reads build a query and send it themselves, while calls made for an owner go through
 * write(), which checks its input, adds the headers and compares the status. Transport and payload
 * failures become RemoteLibraryError, and a status refused in write() becomes
 * RemoteLibraryWriteError. After construction the methods here change no members, so calls share
 * just the base URL and the loader.
 */
#include "library/RemoteLibraryRepository.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "library/RemoteLibraryError.h"
#include "library/WorkoutFilter.h"
#include "training/UnicodeText.h"
#include "training/WorkoutMetrics.h"
#include "training/ZWOCodec.h"

#include <cmath>

namespace tarvik {

namespace {

// The base URL with the components appended, each one path segment.
std::optional<QUrl> appended(const QUrl& base, const std::vector<std::string>& components)
{
    // The path is taken in encoded form and put back in StrictMode, so escapes already present
    // survive. The default mode of setPath would encode the percent signs again. Base path "/api"
    // with "workouts" and "a b" gives "/api/workouts/a%20b".
    QString path = base.path(QUrl::FullyEncoded);
    for (const auto& component : components) {
        // A base path that already ends in a slash gets no second one.
        if (!path.endsWith(u'/'))
            path += u'/';
        // The second argument lists characters that may stand unescaped in a path segment. A slash
        // is not among them, so it becomes %2F and cannot start a new segment.
        path += QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(component), "!$&'()*+,;=:@"));
    }
    QUrl url = base;
    url.setPath(path, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Answers are read as JSON off the main thread by the loader; these bound what one may bring.
constexpr qint64 listAnswerBytes = 8 * 1024 * 1024;
// 2 MiB (2,097,152 bytes) for the answers that write() receives, a quarter of what a page of rows
// may take.
constexpr qint64 recordAnswerBytes = 2 * 1024 * 1024;

// Returns a reference into the reply, so callers keep the reply in a local for as long as they use
// the JSON. A body that does not parse is reported as invalidPayload.
const Json& parsedBody(const HttpReply& reply)
{
    try {
        return reply.json();
    } catch (const JsonError&) {
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    }
}

} // namespace

std::optional<QUrl> RemoteLibraryRepository::acceptedBaseURL(const std::optional<std::string>& setting)
{
    if (!setting)
        return std::nullopt;
    // StrictMode refuses a malformed address instead of repairing it. Surrounding blanks are
    // trimmed first, since they would make the strict parse fail.
    const QUrl url(QString::fromStdString(*setting).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QCoro::Task<std::vector<RemoteWorkoutRow>> RemoteLibraryRepository::fetchRows(std::optional<std::string> author,
                                                                              std::optional<WorkoutFilter> filter,
                                                                              std::optional<int> limit,
                                                                              std::optional<int> offset)
{
    // An unconfigured library counts as an empty one here, whereas write() throws for the same
    // state.
    if (!base)
        co_return std::vector<RemoteWorkoutRow> {};
    auto url = appended(*base, {"workouts"});
    if (!url)
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidResponse);
    QString query;
    // Name and value are both percent-encoded, so an "&" or "=" inside an author cannot split the
    // query. Author "A&B" with limit 20 gives "author=A%26B&limit=20".
    const auto add = [&query](const std::string& name, const std::string& value) {
        if (!query.isEmpty())
            query += u'&';
        query += QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(name))) + u'=' +
                 QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(value)));
    };
    if (author)
        add("author", *author);
    if (filter)
        for (const auto& [name, value] : filter->queryItems())
            add(name, value);
    if (limit)
        add("limit", std::to_string(*limit));
    if (offset)
        add("offset", std::to_string(*offset));
    // StrictMode keeps the escapes made above. Without parameters the URL gets no query at all.
    if (!query.isEmpty())
        url->setQuery(query, QUrl::StrictMode);

    HttpRequest request;
    request.url = *url;
    request.method = "GET";
    request.maxBodyBytes = listAnswerBytes;
    request.parseJSON = true;
    // The coroutine holds its own share of the loader, so the loader outlives the suspension even
    // if the repository is destroyed meanwhile. For the same reason no member is used after the
    // co_await.
    const auto transport = loader;
    auto call = transport->data(std::move(request));
    const HttpReply reply = co_await call;
    // Checked before the status, which has a meaning only for an HTTP reply.
    if (!reply.isHTTP())
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidResponse);
    if (reply.status != 200)
        throw RemoteLibraryError::requestFailed(reply.status);
    const Json& rows = parsedBody(reply);
    if (!rows.is_array())
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    std::vector<RemoteWorkoutRow> out;
    // One unreadable row fails the whole page; the rows already collected are dropped rather than
    // returned as a partial list.
    try {
        for (const auto& row : rows)
            out.push_back(RemoteWorkoutRow::fromJson(row));
    } catch (const JsonError&) {
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    }
    co_return out;
}

// Parameters are taken by value because the coroutine suspends, and references to a caller's
// temporaries could dangle by then. The checks run before anything is sent: configuration first,
// then identity, then the path.
QCoro::Task<HttpReply> RemoteLibraryRepository::write(QByteArray method, std::vector<std::string> components,
                                                      std::string ownerID, std::optional<Json> body, int success) const
{
    if (!base)
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::unconfigured);
    // An id made of blanks alone counts as missing. The trimmed text is also what goes into the
    // header.
    const std::string owner(trimWhitespaceAndNewlines(ownerID));
    if (owner.empty())
        throw RemoteLibraryWriteError::missingIdentity();
    for (const auto& component : components) {
        // appended() leaves dots unescaped, so a workout id of ".." would turn "workouts/../like"
        // into a path to another resource. Empty components and those with a separator are refused
        // as well, before a URL is built.
        if (component.empty() || component == "." || component == ".." ||
            component.find_first_of("/?#") != std::string::npos)
            throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    }
    const auto url = appended(*base, components);
    if (!url)
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidResponse);
    HttpRequest request;
    request.url = *url;
    request.method = method;
    request.maxBodyBytes = recordAnswerBytes;
    request.parseJSON = true;
    request.headers.append(qMakePair(QByteArray("X-Velmora-Install"), QByteArray::fromStdString(owner)));
    request.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
    // Decided by method and not by body: setLike's PUT and reportStart's POST carry this header
    // without a body.
    if (method == "POST" || method == "PUT")
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    if (body)
        request.body = QByteArray::fromStdString(json::encode(*body));
    const auto transport = loader;
    auto call = transport->data(std::move(request));
    const HttpReply reply = co_await call;
    if (!reply.isHTTP())
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidResponse);
    // Exactly one status counts as success. A publish, which expects 201, fails on 200 too, and
    // the status is kept so that the description can choose its text.
    if (reply.status != success)
        throw RemoteLibraryWriteError::requestFailed(reply.status);
    co_return reply;
}

QCoro::Task<std::set<std::string>> RemoteLibraryRepository::likedWorkoutIDs(std::string ownerID)
{
    // A read that still goes through write(), because the answer depends on the owner header.
    auto call = write("GET", {"workouts", "liked"}, std::move(ownerID), std::nullopt, 200);
    const HttpReply reply = co_await call;
    const Json& ids = parsedBody(reply);
    if (!ids.is_array())
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    std::set<std::string> out;
    // A single entry that is not a string fails the answer. Repeated ids collapse in the set.
    for (const auto& id : ids) {
        if (!id.is_string())
            throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
        out.insert(id.get<std::string>());
    }
    co_return out;
}

QCoro::Task<RemoteWorkoutLikeState> RemoteLibraryRepository::setLike(std::string workoutID, bool liked,
                                                                     std::string ownerID)
{
    // PUT sets the like and DELETE removes it on the same path; both must answer 200 with the
    // resulting state.
    auto call = write(liked ? "PUT" : "DELETE", {"workouts", workoutID, "like"}, std::move(ownerID), std::nullopt, 200);
    const HttpReply reply = co_await call;
    RemoteWorkoutLikeState state;
    try {
        state = RemoteWorkoutLikeState::fromJson(parsedBody(reply));
    } catch (const JsonError&) {
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    }
    // fromJson accepts a negative count, so the range is enforced here.
    if (state.count < 0)
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    co_return state;
}

Json RemoteLibraryRepository::payload(const Workout& workout, WorkoutVisibility visibility, bool isNew)
{
    // Type, difficulty, duration and intensity are computed from the workout being sent, which
    // keeps them in step with the encoded content.
    const WorkoutMetrics metrics(workout);
    Json j = Json::object();
    j["name"] = workout.name;
    j["content"] = ZWOCodec::encode(workout);
    // An update leaves the author out of its body.
    if (isNew)
        j["author"] = workout.author.value_or("You");
    if (workout.description)
        j["description"] = *workout.description;
    j["visibility"] = std::string(toString(visibility));
    j["type"] = std::string(toString(metrics.type));
    j["difficulty"] = std::string(toString(difficultyOf(metrics)));
    // Whole seconds, with the fraction cut off: 1800.9 becomes 1800.
    j["duration_s"] = static_cast<long long>(std::trunc(metrics.duration));
    j["intensity"] = metrics.intensityFactor;
    return j;
}

QCoro::Task<std::string> RemoteLibraryRepository::publish(Workout workout, WorkoutVisibility visibility,
                                                          std::string ownerID)
{
    auto call = write("POST", {"workouts"}, std::move(ownerID), payload(workout, visibility, true), 201);
    const HttpReply answer = co_await call;
    const Json& reply = parsedBody(answer);
    // find() runs just for an object; anything else takes the end iterator and is refused below.
    const auto id = reply.is_object() ? reply.find("id") : reply.end();
    // The tests run left to right, so the id is dereferenced only once it is known to exist. A
    // blank id is refused, but an accepted one is returned untrimmed.
    if (!reply.is_object() || id == reply.end() || !id->is_string() ||
        trimWhitespaceAndNewlines(id->get_ref<const std::string&>()).empty())
        throw RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload);
    co_return id->get<std::string>();
}

QCoro::Task<> RemoteLibraryRepository::update(std::string workoutID, Workout workout, WorkoutVisibility visibility,
                                              std::string ownerID)
{
    auto call = write("PUT", {"workouts", workoutID}, std::move(ownerID), payload(workout, visibility, false), 200);
    // The answer's body is not read; awaiting the call still matters, because it rethrows the
    // failures of write().
    co_await call;
}

QCoro::Task<> RemoteLibraryRepository::reportStart(std::string workoutID, std::string ownerID)
{
    // Expects 204, an answer without content, so nothing is parsed.
    auto call = write("POST", {"workouts", workoutID, "start"}, std::move(ownerID), std::nullopt, 204);
    co_await call;
}

} // namespace tarvik
