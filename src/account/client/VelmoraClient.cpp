/*
 * Turns calls to the tarvik server into HTTP requests and their status codes into errors a rider
 * can read. A request first gets its address from urlFor, which throws before any traffic when the
 * build has no backend or the path is malformed. It then gets headers, limits and a body, and goes
 * to a loader. send and upload return the reply whatever its status, so validate has to run before
 * the body is trusted as a result; optionalGet does both and treats a 404 as nothing there.
 */
#include "account/client/VelmoraClient.h"

#include "account/VelmoraDisplay.h"
#include "account/VelmoraRefusal.h"
#include "account/client/NetworkDataLoader.h"
#include "diagnostics/AppInfo.h"
#include "foundation/Bundle.h"

namespace tarvik {

namespace {

const char* notConfigured = "tarvik sync is not configured in this build.";
const char* invalidURL = "tarvik returned an invalid integration URL.";

// ASCII digits and letters only; QChar's own digit test would also accept digits of other scripts.
bool hex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Every '%' starts a full escape and no character needs escaping.
bool validlyEncoded(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == u'%') {
            // Both digits must lie inside the path: in "%2" the index i + 2 equals the size and
            // the path is refused, while "%2F" passes.
            if (i + 2 >= path.size() || !hex(path[i + 1]) || !hex(path[i + 2]))
                return false;
            i += 2;
            continue;
        }
        // Spaces, control characters and non-ASCII must already be escaped. A bare ? or # would
        // end the path and start a query or fragment.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || c == u'?' || c == u'#')
            return false;
    }
    return true;
}

} // namespace

VelmoraClient::VelmoraClient(QUrl baseURL, std::shared_ptr<UrlDataLoading> loader,
                             std::shared_ptr<UrlDataLoading> fileLoader)
    : base(std::move(baseURL)), loader(std::move(loader)), fileLoader(std::move(fileLoader)),
      caps(std::make_shared<VelmoraCapabilities>())
{
}

std::shared_ptr<VelmoraClient> VelmoraClient::live()
{
    return live(Bundle::main());
}

// A missing, empty or unparsable address falls back to the placeholder host. The client can then
// always be created, and its requests fail in urlFor with the message that sync is not configured.
std::shared_ptr<VelmoraClient> VelmoraClient::live(const Bundle& bundle)
{
    QUrl url;
    if (const auto text = bundle.string("VelmoraAPIBaseURL"); text && !text->empty())
        url = QUrl(QString::fromStdString(*text), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        url = QUrl(QStringLiteral("https://%1/").arg(QLatin1String(placeholderHost)));
    return std::make_shared<VelmoraClient>(url, NetworkDataLoader::live(bundle));
}

QUrl VelmoraClient::urlFor(const QString& path, const QueryItems& queryItems) const
{
    // Refusing other schemes here keeps the bearer token off unencrypted connections.
    if (base.scheme() != QLatin1String("https") || base.host().isEmpty() ||
        base.host() == QLatin1String(placeholderHost))
        throw VelmoraSyncError::message(notConfigured);
    if (!base.isValid() || !validlyEncoded(path))
        throw VelmoraSyncError::message(invalidURL);
    QUrl url = base;
    QString joined = base.path(QUrl::FullyEncoded);
    // Exactly one slash joins the two parts: "/api" and "v1/me" give "/api/v1/me".
    if (!joined.endsWith(u'/'))
        joined += u'/';
    joined += path;
    // The path is already encoded. The default mode of setPath would take a percent sign literally
    // and turn "%2F" into "%252F".
    url.setPath(joined, QUrl::TolerantMode);
    if (!queryItems.empty()) {
        QString query;
        for (const auto& [name, value] : queryItems) {
            if (!query.isEmpty())
                query += u'&';
            // Names and values are escaped one by one, so separators inside them survive: q with
            // "a&b" and x without a value give "q=a%26b&x".
            query += QString::fromLatin1(QUrl::toPercentEncoding(name));
            if (value)
                query += u'=' + QString::fromLatin1(QUrl::toPercentEncoding(*value));
        }
        url.setQuery(query, QUrl::StrictMode);
    }
    if (!url.isValid())
        throw VelmoraSyncError::message(invalidURL);
    return url;
}

// The arguments are taken by value because the coroutine can outlive the expressions the caller
// passed in.
QCoro::Task<VelmoraClient::Reply> VelmoraClient::send(QString path, QByteArray method,
                                                      std::optional<VelmoraSession> session, std::optional<Json> body,
                                                      std::optional<RawBody> raw, QueryItems queryItems) const
{
    HttpRequest request;
    request.url = urlFor(path, queryItems);
    request.method = method;
    request.timeoutSeconds = 60;
    request.deadlineSeconds = raw ? uploadDeadlineSeconds : requestDeadlineSeconds;
    request.maxBodyBytes = answerLimit(path);
    request.parseJSON = true;
    request.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    request.headers.append({"X-Velmora-Client",
                            QByteArray::fromStdString(clientHeader("linux", AppInfo::version(Bundle::main())))});
    if (const auto display = VelmoraDisplay::latest())
        request.headers.append(qMakePair(QByteArray("X-Velmora-Display"), QByteArray(QByteArray::fromStdString(*display))));
    if (session)
        request.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer " + QByteArray::fromStdString(session->token))));
    if (body) {
        request.body = QByteArray::fromStdString(body->dump());
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    }
    // A raw body wins over a JSON one. The Content-Type set for the JSON is removed first, so that
    // the request does not carry two.
    if (raw) {
        request.body = raw->data;
        request.headers.removeIf([](const auto& header) { return header.first == "Content-Type"; });
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(raw->contentType)));
    }
    // Raw bodies go through the separate file loader when there is one; otherwise the ordinary
    // loader takes them.
    const auto chosen = raw && fileLoader ? fileLoader : loader;
    const HttpReply reply = co_await chosen->data(std::move(request));
    if (!reply.isHTTP())
        throw VelmoraSyncError::message("tarvik returned an invalid response.");
    co_return reply;
}

// Unlike a raw body given to send, this one keeps the ordinary loader and the ordinary request
// deadline, and it requires a session.
QCoro::Task<VelmoraClient::Reply> VelmoraClient::upload(QString path, QByteArray method, VelmoraSession session, RawBody raw) const
{
    HttpRequest request;
    request.url = urlFor(path, {});
    request.method = method;
    request.timeoutSeconds = 60;
    request.deadlineSeconds = requestDeadlineSeconds;
    request.maxBodyBytes = answerLimit(path);
    request.parseJSON = true;
    request.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    request.headers.append(qMakePair(QByteArray("Content-Type"), raw.contentType));
    request.headers.append({"X-Velmora-Client", QByteArray::fromStdString(clientHeader("linux", AppInfo::version(Bundle::main())))});
    request.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer " + QByteArray::fromStdString(session.token))));
    request.body = std::move(raw.data);
    const HttpReply reply = co_await loader->data(std::move(request));
    if (!reply.isHTTP())
        throw VelmoraSyncError::message("tarvik returned an invalid response.");
    co_return reply;
}

// Returns for 2xx and throws for the rest. The body may be null; it is looked at only for a 403,
// where it can tell a missing invitation from a general refusal.
void VelmoraClient::validate(int status, const QByteArray* body)
{
    using Kind = VelmoraSyncError::Kind;
    if (status <= 0)
        throw VelmoraSyncError::message("tarvik returned an invalid response.");
    if (status >= 200 && status <= 299)
        return;
    if (status == 401)
        throw VelmoraSyncError::of(Kind::unauthorized);
    if (status == 403) {
        if (body) {
            if (auto invite = inviteRequired(*body))
                throw *invite;
        }
        throw VelmoraSyncError::message(
            "tarvik denied access. Check that your email is verified and the account can access this activity.");
    }
    if (status == 404)
        throw VelmoraSyncError::of(Kind::activityNotFound);
    if (status == 408 || status == 429 || (status >= 500 && status <= 599))
        throw VelmoraSyncError::of(Kind::temporarilyUnavailable);
    if (status == 409)
        throw VelmoraSyncError::message(
            "The tarvik activity is missing, deleted, or conflicts with an earlier upload. It was not recreated.");
    if (status == 413)
        throw VelmoraSyncError::message("This ride file is too large to sync.");
    throw VelmoraSyncError::message("tarvik could not finish the request (" + std::to_string(status) +
                                    "). Try again later.");
}

std::optional<VelmoraSyncError> VelmoraClient::inviteRequired(const QByteArray& body)
{
    VelmoraRefusal refusal;
    try {
        refusal = VelmoraRefusal::fromJson(json::decode(body.toStdString()));
    } catch (const std::exception&) {
        // fallback: a body that is no refusal is no invite refusal: the status tells the rest.
        return std::nullopt;
    }
    if (refusal.error != "invite_required")
        return std::nullopt;
    // A refusal without an address or waiting-list flag is still an invite refusal, with an empty
    // address and false.
    return VelmoraSyncError::inviteRequired(refusal.email.value_or(""), refusal.waitlisted.value_or(false));
}

QCoro::Task<std::optional<VelmoraClient::Reply>> VelmoraClient::optionalGet(QString path, VelmoraSession session) const
{
    auto call = send(std::move(path), "GET", std::move(session));
    Reply reply = co_await call;
    // Has to come before validate, which would throw activityNotFound for the same status.
    if (reply.status == 404)
        co_return std::nullopt;
    validate(reply);
    co_return reply;
}

qint64 VelmoraClient::answerLimit(const QString& path)
{
    static const char* const lists[] = {"v1/activities", "v1/events", "v1/clubs", "v1/me/friend", "v1/me/ftp-history",
                                        "v1/me/weight", "v1/me/workouts", "v1/me/scheduled-workouts",
                                        "v1/integrations/intervals/events", "v1/integrations/strava/backfill/rides"};
    // The match is by prefix, so a single record such as "v1/activities/abc/status" also gets the
    // list limit, while "v1/me" gets the smaller record's one.
    for (const char* list : lists) {
        if (path.startsWith(QLatin1String(list)))
            return listAnswerBytes;
    }
    return recordAnswerBytes;
}

std::string VelmoraClient::safeID(const std::string& id)
{
    const QString text = QString::fromStdString(id);
    // Bytes that are not valid UTF-8 are replaced during the conversion, so the text no longer
    // equals the id and is refused.
    bool ok = !text.isEmpty() && text.toStdString() == id;
    // Goes by code points, so letters outside the basic plane are judged whole and not as two
    // surrogates. Slashes, dots and percent signs fall to the default case, which keeps an id
    // within one path segment.
    for (const char32_t c : text.toUcs4()) {
        if (!ok)
            break;
        if (c == U'-' || c == U'_')
            continue;
        switch (QChar::category(c)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other: break;
        default: ok = false;
        }
    }
    if (!ok)
        throw VelmoraSyncError::message("tarvik returned an invalid activity identifier.");
    return id;
}

QString VelmoraClient::pathID(const std::string& id)
{
    // Letters beyond ASCII pass safeID but not urlFor, so they are escaped here: "é" becomes
    // "%C3%A9".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(safeID(id))));
}

// Drops characters that do not belong in a version, line breaks included, and keeps at most 32:
// "1.2 (beta)" on linux gives "linux/1.2beta". If nothing is left, the version reads "unknown".
std::string VelmoraClient::clientHeader(const std::string& platform, const std::optional<std::string>& version)
{
    std::string kept;
    for (const char c : version.value_or("")) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '+' || c == '-';
        if (allowed && kept.size() < 32)
            kept += c;
    }
    return platform + "/" + (kept.empty() ? "unknown" : kept);
}

} // namespace tarvik
