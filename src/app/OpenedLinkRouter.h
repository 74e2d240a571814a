#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

namespace tarvik {

class RiderAccounts;

// Takes every link opened in the app (a workout file, a browser sign-in callback, an event link,
// an e-mail sign-in link) to the part that consumes it. While the rider registry loads, the link
// is held (a later one replaces it) and routed once the registry is read. Main thread only.
class OpenedLinkRouter final : public QObject {
    Q_OBJECT

public:
    explicit OpenedLinkRouter(RiderAccounts& accounts, QObject* parent = nullptr);

    Q_INVOKABLE void open(const QUrl& url);
    const std::optional<QUrl>& parked() const { return linkWhileLoading; }

private:
    // The first route that takes the link ends the routing; a link nobody takes is dropped.
    void route(const QUrl& url);

    QPointer<RiderAccounts> accounts;
    std::optional<QUrl> linkWhileLoading;
};

} // namespace tarvik
