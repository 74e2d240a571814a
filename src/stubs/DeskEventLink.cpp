/*
 * Extracts an event id from an opened link and holds one until it is dealt with. Links of the
 * app's own scheme and links to the website are taken apart differently, but both ids pass the
 * same length and character check. Observers hear about a waiting id through pendingChanged.
 */
#include "stubs/DeskEventLink.h"

#include "foundation/Bundle.h"

namespace tarvik {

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
    for (QString& part : parts)
        part = QUrl::fromPercentEncoding(part.toLatin1());
    QString id;
    if (url.scheme() == QLatin1String("tarvik") && url.host() == QLatin1String("event")) {
        if (parts.isEmpty())
            return std::nullopt;
        id = parts.front();
    } else if (url.scheme() == QLatin1String("https") && !siteHost.isEmpty()
               && url.host().compare(siteHost, Qt::CaseInsensitive) == 0) {
        // A website link must be exactly "/e/" and the id, so other pages of the site are not
        // taken for events.
        if (parts.size() != 2 || parts.front() != QLatin1String("e"))
            return std::nullopt;
        id = parts.back();
    } else {
        return std::nullopt;
    }
    // Only what the backend's ids are made of: letters, digits, "-" and "_".
    if (id.isEmpty() || id.size() > maximumIDLength)
        return std::nullopt;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
                             || u == '_';
        if (!allowed)
            return std::nullopt;
    }
    return id.toStdString();
}

std::optional<std::string> DeskEventLink::eventID(const QUrl& url)
{
    const auto site = Bundle::main().string("TarvikWebsiteURL");
    // Without a configured website the host is empty, which turns website links off and leaves the
    // app's own scheme working.
    return eventID(url, site ? QUrl(QString::fromStdString(*site)).host() : QString());
}

void DeskEventLink::setPending(std::optional<std::string> id)
{
    if (waiting == id)
        return;
    // Stored before the signal, so a slot that reads the pending id sees the new one.
    waiting = std::move(id);
    emit pendingChanged();
}

} // namespace tarvik
