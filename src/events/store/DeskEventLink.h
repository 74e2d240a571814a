#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "events/DeskEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// The one holder of an event id waiting to be opened by the rider's home and events pages.
class DeskEventLink : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString pending READ pendingText NOTIFY pendingChanged)

public:
    static DeskEventLink& shared();

    // Longer ids are never the backend's.
    static constexpr qsizetype maximumIDLength = 128;

    // "tarvik://event/<id>", or "https://<web site host>/e/<id>" (exactly two path parts); none
    // for anything else, or an id that is empty, longer than `maximumIDLength` or holds anything
    // but ASCII letters, digits, "-" and "_". `siteHost` empty: only the app scheme counts.
    static std::optional<std::string> eventID(const QUrl& url, const QString& siteHost);
    // The same with the site host of the build's web site setting.
    static std::optional<std::string> eventID(const QUrl& url);

    // The web site's host: the build's web site setting, else the product's own.
    static QString siteHost();
    // The host of the build's backend address; none when it is missing or no address.
    static const std::optional<std::string>& apiHost();
    // The web link of an event, "https://<site>/e/<id>", with env=staging for a staging backend;
    // the site's root when no link can be made of the id.
    static QUrl url(const std::string& eventID, const std::optional<std::string>& apiHost);
    // "Ride <title> with me on tarvik, <day> at <time>: <link>".
    static std::string shareText(const DeskEvent& event, Date now);

    const std::optional<std::string>& pending() const { return waiting; }
    void setPending(std::optional<std::string> id);

signals:
    void pendingChanged();

private:
    QString pendingText() const { return waiting ? QString::fromStdString(*waiting) : QString(); }
    std::optional<std::string> waiting;
};

} // namespace tarvik
