#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tarvik {

// Opens an address in a private window of the rider's default browser, so that a sign-in page
// meets none of the cookies an earlier rider of this computer left in that browser. The default
// browser is the desktop's handler of https links (mimeapps.list in the XDG folders) and its
// desktop entry's program; only browsers known to open a private window from the command line
// are used (Firefox and its kin, Chromium and its kin, Edge, Epiphany).
class PrivateBrowserWindow {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        bool operator==(const Launch&) const = default;
    };

    // How `program` (a path or a name) opens `url` in a private window; none for a browser not
    // known to have one.
    static std::optional<QStringList> privateArguments(const QString& program, const QUrl& url);
    // The program of the default browser's desktop entry; none when the desktop names none or
    // its entry cannot be read.
    static std::optional<QString> defaultBrowser();
    // What would open `url` privately; none when no known browser is the default.
    static std::optional<Launch> launch(const QUrl& url);
    // Starts that browser on `url`; false when none is known or it does not start.
    static bool open(const QUrl& url);
};

} // namespace tarvik
