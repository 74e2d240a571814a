/*
 * Finds the program behind the desktop's https handler and starts it, detached, with its own
 * private-window switch. `open` relies on `launch`, which joins `defaultBrowser` (mimeapps.list,
 * then the desktop entry, then its Exec line) with `privateArguments`. A step that finds nothing
 * ends the chain, and `open` returns false. Nothing is cached, so a changed default browser counts
 * from the next call.
 */
#include "account/client/PrivateBrowserWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace tarvik {
namespace {

// The value of `key` in the group `group` of a desktop-entry style file, or empty.
QString entryValue(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            // Only the exact header opens the group, so an Exec under a `[Desktop Action ...]`
            // header is not taken for the one under `[Desktop Entry]`.
            inGroup = line == u'[' + group + u']';
            continue;
        }
        if (!inGroup)
            continue;
        // Split at the first "=", so a value may hold more of them. Lines without one, or with
        // nothing before it, are skipped, and the first matching key wins.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

// The folders holding mimeapps.list, most important first (the XDG base directory order).
QStringList mimeAppsFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        folders << data;
    return folders;
}

// The desktop entry that handles https links, e.g. "firefox-esr.desktop".
QString defaultBrowserEntry()
{
    for (const QString& folder : mimeAppsFolders()) {
        const QString path = QDir(folder).filePath(QStringLiteral("mimeapps.list"));
        const QString value = entryValue(path, QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/https"));
        // The value may list several entries in order of preference:
        // `firefox.desktop;chromium.desktop;` gives `firefox.desktop`. A folder whose file is
        // absent or lacks the key yields an empty value, and the search moves on to the next
        // folder.
        for (const QString& entry : value.split(u';', Qt::SkipEmptyParts)) {
            if (entry.endsWith(QLatin1String(".desktop")))
                return entry.trimmed();
        }
    }
    return {};
}

// The first word of an Exec line, its quotes taken off.
QString programOf(const QString& exec)
{
    QString program;
    bool quoted = false;
    for (const QChar c : exec) {
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        // A space ends the word only outside quotes: `"/opt/my browser/run" %u` gives `/opt/my
        // browser/run`, and `firefox-esr %u` gives `firefox-esr`. Leading spaces are passed over.
        if (c.isSpace() && !quoted) {
            if (!program.isEmpty())
                break;
            continue;
        }
        program += c;
    }
    return program;
}

} // namespace

std::optional<QStringList> PrivateBrowserWindow::privateArguments(const QString& program, const QUrl& url)
{
    // Only the file name counts, and by prefix, so `/usr/bin/firefox-esr` is matched by "firefox"
    // whatever its folder or suffix.
    const QString name = QFileInfo(program).fileName().toLower();
    const QString address = url.toString(QUrl::FullyEncoded);
    const auto named = [&name](std::initializer_list<const char*> prefixes) {
        for (const char* prefix : prefixes)
            if (name.startsWith(QLatin1String(prefix)))
                return true;
        return false;
    };
    if (named({"firefox", "librewolf", "iceweasel", "waterfox", "floorp"}))
        return QStringList {QStringLiteral("--private-window"), address};
    if (named({"microsoft-edge", "msedge"}))
        return QStringList {QStringLiteral("--inprivate"), address};
    if (named({"chromium", "google-chrome", "chrome", "brave", "vivaldi", "opera", "thorium"}))
        return QStringList {QStringLiteral("--incognito"), address};
    if (named({"epiphany"}))
        return QStringList {QStringLiteral("--incognito-mode"), address};
    // A launcher such as `env` or `flatpak` as the Exec program ends here too. Guessing a switch
    // could open the address in an ordinary window, with the cookies kept there.
    return std::nullopt;
}

std::optional<QString> PrivateBrowserWindow::defaultBrowser()
{
    const QString entry = defaultBrowserEntry();
    // A desktop id names a file of its own; anything with a path in it is not one.
    if (entry.isEmpty() || entry.contains(u'/'))
        return std::nullopt;
    // Searches the applications folders in order, so a rider's own entry comes before the system's
    // of the same name.
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    if (path.isEmpty())
        return std::nullopt;
    const QString program = programOf(entryValue(path, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")));
    if (program.isEmpty())
        return std::nullopt;
    return program;
}

std::optional<PrivateBrowserWindow::Launch> PrivateBrowserWindow::launch(const QUrl& url)
{
    const auto program = defaultBrowser();
    if (!program)
        return std::nullopt;
    auto arguments = privateArguments(*program, url);
    if (!arguments)
        return std::nullopt;
    return Launch {*program, std::move(*arguments)};
}

bool PrivateBrowserWindow::open(const QUrl& url)
{
    const auto how = launch(url);
    if (!how)
        return false;
    // The address goes as one argument, never through a shell.
    const QString program = QFileInfo(how->program).isAbsolute() ? how->program : QStandardPaths::findExecutable(how->program);
    // `findExecutable` gives an empty string for a name not on the PATH. A true result means the
    // process started, not that its window appeared; being detached, the browser outlives the app.
    return !program.isEmpty() && QProcess::startDetached(program, how->arguments);
}

} // namespace tarvik
