/*
 * Builds web links and share texts from events, reads event ids back out of incoming links, and
 * holds the one id waiting to be opened. Reading and building take the site host from the same
 * setting, so a link made by url() reads back through the one-argument eventID() when that setting
 * names a host. The backend's host decides nothing but the staging mark. Apart from the waiting
 * id, the functions here work without the shared object.
 */
#include "events/store/DeskEventLink.h"

#include "events/DeskEventFormat.h"
#include "foundation/Bundle.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"

#include <QUrlQuery>

namespace tarvik {

// Created at the first call and kept until the program ends, so whoever sets the waiting id and
// whoever listens for it meet at the same object.
DeskEventLink& DeskEventLink::shared()
{
    static DeskEventLink link;
    return link;
}

std::optional<std::string> DeskEventLink::eventID(const QUrl& url, const QString& siteHost)
{
    // Split as written, then each part decoded, so an escaped character (a slash included) is
    // checked as what it stands for.
    QStringList parts = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "/e/a%2Fb" stays two parts, "e" and "a%2Fb". The second decodes to "a/b" and fails the
    // character check below; decoding before the split would have made three parts.
    for (QString& part : parts)
        part = QUrl::fromPercentEncoding(part.toLatin1());
    QString id;
    // In the app scheme "event" stands in the host's place, so the id is the first path part and
    // later parts are ignored. The query is not looked at in either form, so env=staging does not
    // get in the way.
    if (url.scheme() == QLatin1String("tarvik") && url.host() == QLatin1String("event")) {
        if (parts.isEmpty())
            return std::nullopt;
        id = parts.front();
    } else if (url.scheme() == QLatin1String("https") && !siteHost.isEmpty() && url.host().compare(siteHost, Qt::CaseInsensitive) == 0) {
        if (parts.size() != 2 || parts.front() != QLatin1String("e"))
            return std::nullopt;
        id = parts.back();
    } else {
        return std::nullopt;
    }
    // Only what the backend's ids are made of: letters, digits, "-" and "_".
    if (id.isEmpty() || id.size() > maximumIDLength)
        return std::nullopt;
    // Compares code units with ASCII ranges, so accented letters and the digits of other scripts
    // fail, as do both halves of a surrogate pair.
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!allowed)
            return std::nullopt;
    }
    return id.toStdString();
}

std::optional<std::string> DeskEventLink::eventID(const QUrl& url)
{
    const auto site = Bundle::main().string("TarvikWebsiteURL");
    return eventID(url, site ? QUrl(QString::fromStdString(*site)).host() : QString());
}

namespace {

// The product's own site, and the first label of its staging backend's host.
constexpr const char* productSite = "tarvik.app";
constexpr const char* stagingPrefix = "staging.";

} // namespace

QString DeskEventLink::siteHost()
{
    const auto site = Bundle::main().string("TarvikWebsiteURL");
    const QString host = site ? QUrl(QString::fromStdString(*site)).host() : QString();
    return host.isEmpty() ? QString::fromLatin1(productSite) : host;
}

// The setting is read once, at the first call, and a later change goes unnoticed; siteHost() asks
// for its own setting again each time.
const std::optional<std::string>& DeskEventLink::apiHost()
{
    static const std::optional<std::string> host = []() -> std::optional<std::string> {
        const auto text = Bundle::main().string("VelmoraAPIBaseURL");
        if (!text)
            return std::nullopt;
        // Strict parsing makes a malformed address invalid, where the default mode would try to
        // repair it.
        const QUrl address(QString::fromStdString(*text), QUrl::StrictMode);
        if (!address.isValid() || address.host().isEmpty())
            return std::nullopt;
        return address.host().toStdString();
    }();
    return host;
}

QUrl DeskEventLink::url(const std::string& eventID, const std::optional<std::string>& apiHost)
{
    QUrl link;
    link.setScheme(QStringLiteral("https"));
    link.setHost(siteHost());
    link.setPath(QStringLiteral("/e/") + QString::fromStdString(eventID));
    // "staging.api.tarvik.example" adds ?env=staging; "api.tarvik.example" and an absent host
    // leave the link without a query.
    if (apiHost && apiHost->starts_with(stagingPrefix)) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("env"), QStringLiteral("staging"));
        link.setQuery(query);
    }
    // The empty id needs its own test, because "/e/" alone still makes a valid link.
    if (!link.isValid() || eventID.empty()) {
        QUrl root;
        root.setScheme(QStringLiteral("https"));
        root.setHost(siteHost());
        return root;
    }
    return link;
}

std::string DeskEventLink::shareText(const DeskEvent& event, Date now)
{
    // The values go in the order of the placeholders: title, day, time, link. The link is fully
    // encoded so that it stays in one piece within plain text.
    return formatText(StringTable::lookup("Ride %@ with me on tarvik, %@ at %@: %@"), event.title,
                      DeskEventFormat::date(event.startsAt, now).toStdString(), DeskEventFormat::time(event.startsAt).toStdString(),
                      url(event.id, apiHost()).toString(QUrl::FullyEncoded).toStdString());
}

void DeskEventLink::setPending(std::optional<std::string> id)
{
    // Setting the same id again stays silent. Otherwise the id is stored before the signal goes
    // out, so a slot that reads pending() finds the new one; nullopt clears it.
    if (waiting == id)
        return;
    waiting = std::move(id);
    emit pendingChanged();
}

} // namespace tarvik
