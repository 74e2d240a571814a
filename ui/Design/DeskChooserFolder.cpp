#include "DeskChooserFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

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

} // namespace

QString DeskChooserFolder::firstFolder(const QStringList& candidates)
{
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    }
    return QDir::homePath();
}

QString DeskChooserFolder::start(Kind kind, const QString& purpose)
{
    return firstFolder({used().value(purpose), QStandardPaths::writableLocation(locationOf(kind))});
}

QUrl DeskChooserFolder::startURL(Kind kind, const QString& purpose)
{
    return QUrl::fromLocalFile(start(kind, purpose));
}

void DeskChooserFolder::remember(const QString& purpose, const QUrl& file)
{
    if (file.isLocalFile())
        used().insert(purpose, QFileInfo(file.toLocalFile()).absolutePath());
}

} // namespace tarvik
