/*
 * Picks a starting folder by trying candidates in order of preference and testing each on disk at
 * the moment of the call. remember() fills a process-wide table by purpose, and start() puts that
 * entry ahead of the kind's standard folder. A remembered folder that has since vanished is
 * therefore skipped, but its entry stays and counts again if the folder returns.
 */
#include "DeskChooserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

#include <unistd.h>

namespace tarvik {

namespace {

QHash<QString, QString>& used()
{
    static QHash<QString, QString> folders;
    return folders;
}

QStandardPaths::StandardLocation locationOf(DeskChooserFolder::Kind kind)
{
    switch (kind) {
    case DeskChooserFolder::Kind::image: return QStandardPaths::PicturesLocation;
    case DeskChooserFolder::Kind::download: return QStandardPaths::DownloadLocation;
    case DeskChooserFolder::Kind::document: return QStandardPaths::DocumentsLocation;
    }
    return QStandardPaths::HomeLocation;
}

// A folder the app can read and list: one it may not would open as an empty chooser without a
// word of why.
bool usable(const QString& folder)
{
    // R_OK allows listing the folder, X_OK reaching the files in it.
    return !folder.isEmpty() && QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), R_OK | X_OK) == 0;
}

} // namespace

QString DeskChooserFolder::firstFolder(const QStringList& candidates)
{
    for (const QString& folder : candidates) {
        if (usable(folder))
            return QDir(folder).absolutePath();
    }
    return QDir::homePath();
}

QString DeskChooserFolder::start(Kind kind, const QString& purpose)
{
    // A purpose not seen before yields an empty string, which usable() rejects, so the standard
    // folder is next.
    return firstFolder({used().value(purpose), QStandardPaths::writableLocation(locationOf(kind))});
}

QUrl DeskChooserFolder::startURL(Kind kind, const QString& purpose)
{
    return QUrl::fromLocalFile(start(kind, purpose));
}

void DeskChooserFolder::remember(const QString& purpose, const QUrl& file)
{
    if (!file.isLocalFile())
        return;
    const QString folder = QFileInfo(file.toLocalFile()).absolutePath();
    if (usable(folder))
        used().insert(purpose, folder);
}

} // namespace tarvik
