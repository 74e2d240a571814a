#pragma once

#include <QObject>
#include <QUrl>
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
    static DeskLibraryImport* create(QQmlEngine*, QJSEngine*) { return new DeskLibraryImport; }

    // The chosen file; empty when the rider cancels or there is no desktop application.
    Q_INVOKABLE static QUrl choose();
};

} // namespace tarvik
