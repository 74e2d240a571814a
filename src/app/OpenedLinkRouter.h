#pragma once

#include "foundation/qt/BackgroundWork.h"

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
// only), and a workout file that does not read tells the rider the importer's message. A file is
// read off the main thread, and only a regular file is opened at all, so a FIFO or device named
// like a workout cannot hold up the window.
class OpenedLinkRouter final : public QObject {
    Q_OBJECT

public:
    // Where the lines go; the support log when none is given.
    using Note = std::function<void(const std::string& line)>;

    explicit OpenedLinkRouter(RiderAccounts& accounts, QObject* parent = nullptr);
    OpenedLinkRouter(RiderAccounts& accounts, Note note, QObject* parent = nullptr);
    // `runner` reads opened files (threadPoolRunner in the app).
    OpenedLinkRouter(RiderAccounts& accounts, Note note, BackgroundRunner runner, QObject* parent = nullptr);

    Q_INVOKABLE void open(const QUrl& url);
    const std::optional<QUrl>& parked() const { return linkWhileLoading; }

    // How a link is named in the log: scheme, host and path, or a file's name.
    static std::string logName(const QUrl& url);
    // Why the workout file at `path` does not read, or nothing when it does. Blocks on the disk:
    // off the main thread only. Anything but a regular file (a link, a FIFO, a device) is refused
    // without being opened.
    static std::string problemReading(const std::string& path, const std::string& name);
    static constexpr const char* notRegularFile = "Only regular files can be opened.";

private:
    // The first route that takes the link ends the routing; a link nobody takes is dropped.
    void route(const QUrl& url);
    // Reads a kept workout file through the importer; a file that does not read is told.
    void check(const QUrl& file);

    QPointer<RiderAccounts> accounts;
    Note note;
    BackgroundRunner runner;
    std::optional<QUrl> linkWhileLoading;
};

} // namespace tarvik
