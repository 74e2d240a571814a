/*
 * Builds the bounded GET for a course's live riders and turns the answer into a rider count. Both
 * directions are static and keep no state: request takes its address from url, and count takes its
 * riders from decode. Failures come back as an empty optional, so "unknown" stays distinct from
 * zero riders.
 */
#include "desktop/courses/WorldLiveFeed.h"

#include "foundation/FailureNote.h"
#include "foundation/Json.h"

#include <QFile>
#include <QSslCertificate>
#include <QUrlQuery>

#include <limits>

namespace tarvik {

QUrl WorldLiveFeed::url(const QUrl& base, const std::optional<std::string>& route)
{
    QUrl address = base;
    QString path = address.path();
    // The base may come with or without a closing slash: "/api" and "/api/" both lead to
    // "/api/v1/world/live".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    address.setPath(path + QStringLiteral("v1/world/live"));
    if (route) {
        QUrlQuery query;
        // The id goes in percent-encoded as a query value.
        query.addQueryItem(QStringLiteral("route"),
                           QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(*route))));
        QUrl withQuery = address;
        // Strict mode takes the escapes as they stand and rejects a malformed query instead of
        // repairing it. The query goes on a copy, so address can still be returned without it.
        withQuery.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
        if (withQuery.isValid())
            return withQuery;
    }
    return address;
}

HttpConnection::Request WorldLiveFeed::request(const QUrl& base, const std::optional<std::string>& route,
                                               const std::optional<std::filesystem::path>& extraCAFile)
{
    HttpConnection::Request request;
    request.url = url(base, route);
    request.method = "GET";
    if (extraCAFile) {
        QFile file(QString::fromStdString(extraCAFile->string()));
        // A file that cannot be opened is passed over, and the request goes out without extra
        // certificates.
        if (file.open(QIODevice::ReadOnly))
            request.extraCertificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    }
    request.idleSeconds = deadlineSeconds;
    request.deadlineSeconds = deadlineSeconds;
    request.limits.headerBytes = headerLimit;
    request.limits.bodyBytes = answerLimit;
    return request;
}

std::optional<WorldLiveFeed::View> WorldLiveFeed::decode(std::string_view body)
{
    try {
        const Json json = json::decode(body);
        if (!json.is_object())
            return std::nullopt;
        View view;
        // A missing or null routeId is allowed and leaves the field empty; any other type rejects
        // the body.
        if (const auto found = json.find("routeId"); found != json.end() && !found->is_null()) {
            if (!found->is_string())
                return std::nullopt;
            view.routeId = found->get<std::string>();
        }
        const auto riders = json.find("riders");
        if (riders == json.end() || !riders->is_array())
            return std::nullopt;
        for (const auto& rider : *riders) {
            if (!rider.is_object())
                return std::nullopt;
            const auto id = rider.find("id"), d = rider.find("d"), v = rider.find("v"), p = rider.find("p");
            // Checked before the types below, since an end iterator must not be dereferenced.
            if (id == rider.end() || d == rider.end() || v == rider.end() || p == rider.end())
                return std::nullopt;
            // The id must be a non-negative integer, so -1 is rejected; d and v may be whole or
            // fractional.
            if (!id->is_number_unsigned() || !d->is_number() || !v->is_number() || !p->is_boolean())
                return std::nullopt;
            // Read at 64 bits first: 4294967296 cast straight to 32 bits would become rider 0.
            const auto raw = id->get<std::uint64_t>();
            if (raw > std::numeric_limits<std::uint32_t>::max())
                return std::nullopt;
            view.riders.push_back({static_cast<std::uint32_t>(raw), d->get<double>(), v->get<double>(), p->get<bool>()});
        }
        return view;
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read live riders");
        return std::nullopt;
    }
}

std::optional<int> WorldLiveFeed::count(std::string_view body, const std::string& route)
{
    const auto view = decode(body);
    // An empty routeId never equals a string, so an answer that names no course gives no count,
    // even with an empty rider list.
    if (!view || view->routeId != route)
        return std::nullopt;
    return static_cast<int>(view->riders.size());
}

} // namespace tarvik
