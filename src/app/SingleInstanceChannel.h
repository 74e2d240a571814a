#pragma once

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QUrl>

namespace tarvik {

// Keeps one running app per user: a later launch hands its links and files to the running one
// over a local socket in a folder of the user's runtime directory that only the user can enter.
// The receiving side takes only connections of the same user and only links of the known
// shapes. Main thread only.
class SingleInstanceChannel final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* folderName = "tarvik";
    static constexpr const char* socketName = "instance";

    // `runtimeDirectory` empty: the user's runtime directory ($XDG_RUNTIME_DIR). `siteHost` is the
    // product's web site host whose links are accepted.
    explicit SingleInstanceChannel(QString runtimeDirectory = {}, QString siteHost = {}, QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    // The socket's path; empty when there is no usable runtime directory.
    QString socketPath() const;
    // Hands `links` to a running instance; true when one took them (this launch may end then).
    bool forward(const QList<QUrl>& links) const;
    // Becomes the running instance; false when no socket could be made (the app still runs).
    bool listen();

signals:
    void opened(const QUrl& url);
    // A later launch without a link: the window should come forward.
    void raised();

private:
    void accept();
    bool prepareFolder() const;

    QString runtime;
    QString site;
    QLocalServer server;
};

} // namespace tarvik
