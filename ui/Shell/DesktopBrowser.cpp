/*
 * Judges in advance whether xdg-open would find a browser for a web link. The lookups run from
 * cheap to costly and stop at the first hit: the BROWSER variable, the known names, and last a
 * separate process that asks for the desktop's handler.
 */
#include "DesktopBrowser.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tarvik {

namespace {

// The browsers xdg-open tries by name when the desktop names none.
const QStringList knownBrowsers {QStringLiteral("x-www-browser"), QStringLiteral("www-browser"),
                                 QStringLiteral("firefox"), QStringLiteral("firefox-esr"),
                                 QStringLiteral("chromium"), QStringLiteral("chromium-browser"),
                                 QStringLiteral("google-chrome"), QStringLiteral("epiphany"),
                                 QStringLiteral("konqueror"), QStringLiteral("falkon"),
                                 QStringLiteral("qutebrowser"), QStringLiteral("links2"),
                                 QStringLiteral("elinks"), QStringLiteral("links"),
                                 QStringLiteral("lynx"), QStringLiteral("w3m")};

// Blocks the caller while the query runs, for about 2.5 seconds at worst.
bool desktopHandlesHttps()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/https")});
    // A short local query; a stuck one counts as no answer.
    if (!query.waitForFinished(2000)) {
        query.kill();
        // Gives the killed process time to end before the QProcess is destroyed.
        query.waitForFinished(500);
        return false;
    }
    // The exit code is not looked at: any printed handler name counts, and blank output means no
    // default is set.
    return query.exitStatus() == QProcess::NormalExit && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool DesktopBrowser::available()
{
    // The checks below follow xdg-open's own search, so without it they would say nothing and the
    // answer stays true.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return true;
    // Entries may carry arguments: "firefox --new-window %s:lynx" looks up firefox, then lynx.
    for (const QString& entry : qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!QStandardPaths::findExecutable(entry.section(QLatin1Char(' '), 0, 0)).isEmpty())
            return true;
    }
    for (const QString& name : knownBrowsers) {
        if (!QStandardPaths::findExecutable(name).isEmpty())
            return true;
    }
    return desktopHandlesHttps();
}

} // namespace tarvik
