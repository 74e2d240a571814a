#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the workout import's file chooser gave: a file, nothing (cancelled: both empty), or the
// reason it could not choose.
class DeskLibraryImportPick {
    Q_GADGET
    QML_VALUE_TYPE(libraryImportPick)
    Q_PROPERTY(QUrl file MEMBER file CONSTANT)
    Q_PROPERTY(QString failure MEMBER failure CONSTANT)

public:
    QUrl file;
    QString failure; // empty unless the chooser failed

    bool operator==(const DeskLibraryImportPick&) const = default;
};

} // namespace tarvik
