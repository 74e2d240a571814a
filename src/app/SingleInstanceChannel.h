#pragma once

#include "foundation/ScheduledWork.h"

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>

class QLocalSocket;

namespace tarvik {

class Scheduler;

// Keeps one running app per user: a later launch hands its links and files to the running one
// over a local socket in a folder of the user's runtime directory that only the user can enter.
// The receiving side takes only connections of the same user and only links of the known
// shapes, from a few connections at a time, each dropped once it has sent nothing for a while.
// Main thread only.
class SingleInstanceChannel final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* folderName = "tarvik";
    static constexpr const char* socketName = "instance";
    // Later launches hand over one link at a time, so a few open connections serve several
    // launches at once; more are closed as they come.
    static constexpr int maximumConnections = 8;
    // A launch writes its link at once; a connection silent this long is closed.
    static constexpr double idleSeconds = 5.0;

    // `runtimeDirectory` empty: the user's runtime directory ($XDG_RUNTIME_DIR). `siteHost` is the
    // product's web site host whose links are accepted. `scheduler` times idle connections (the
    // live one when none).
    explicit SingleInstanceChannel(QString runtimeDirectory = {}, QString siteHost = {}, std::shared_ptr<Scheduler> scheduler = nullptr,
                                   QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    // The socket's path; empty when there is no usable runtime directory.
    QString socketPath() const;
    // Hands `links` to a running instance; true when one took them (this launch may end then).
    bool forward(const QList<QUrl>& links) const;
    // Becomes the running instance; false when no socket could be made (the app still runs).
    bool listen();
    // The connections open now.
    int connections() const { return static_cast<int>(idle.size()); }

signals:
    void opened(const QUrl& url);
    // A later launch without a link: the window should come forward.
    void raised();

private:
    void accept();
    bool prepareFolder() const;
    // Closes `socket` unless it sends something within `idleSeconds`.
    void watch(QLocalSocket* socket);

    QString runtime;
    QString site;
    std::shared_ptr<Scheduler> scheduler;
    QLocalServer server;
    std::map<QLocalSocket*, ScheduledWork> idle;
};

} // namespace tarvik
