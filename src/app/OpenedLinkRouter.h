#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

class RiderAccounts;

// Takes every link opened in the app (a workout file, a browser sign-in callback, an event link,
// an e-mail sign-in link) to the part that consumes it. While the rider registry loads, the link
// is held (a later one replaces it) and routed once the registry is read. Main thread only.
//
// Nothing opened goes unnoticed: where a link went, or why it was not taken, is written to the
// support log (a link without its query, which may carry a sign-in code; a file by its name
// only). A workout file waits in the rider accounts for the open rider's library, which imports
// it and shows what came of it.
class OpenedLinkRouter final : public QObject {
    Q_OBJECT

public:
    // Where the lines go; the support log when none is given.
    using Note = std::function<void(const std::string& line)>;

    explicit OpenedLinkRouter(RiderAccounts& accounts, QObject* parent = nullptr);
    OpenedLinkRouter(RiderAccounts& accounts, Note note, QObject* parent = nullptr);

    Q_INVOKABLE void open(const QUrl& url);
    const std::optional<QUrl>& parked() const { return linkWhileLoading; }

    // How a link is named in the log: scheme, host and path, or a file's name.
    static std::string logName(const QUrl& url);

private:
    // The first route that takes the link ends the routing; a link nobody takes is dropped.
    void route(const QUrl& url);

    QPointer<RiderAccounts> accounts;
    Note note;
    std::optional<QUrl> linkWhileLoading;
};

} // namespace tarvik
