#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The system file chooser for the library's workout import, limited to workout files.
class DeskLibraryImport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the chooser gave: a file, nothing (cancelled), or the reason it could not choose.
    struct Pick {
        QUrl file;
        QString failure;
    };

    static DeskLibraryImport* create(QQmlEngine*, QJSEngine*) { return new DeskLibraryImport; }

    // {"file": URL, empty when none was chosen, "failure": text, empty unless the chooser failed}.
    Q_INVOKABLE static QVariantMap choose();
    // The desktop's chooser; a failure when the program has no widgets to show it with.
    static Pick chooseOnDesktop();
};

} // namespace tarvik
