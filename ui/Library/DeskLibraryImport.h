#pragma once

#include "DeskLibraryImportPick.h"

#include <QObject>
#include <QString>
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
    using Pick = DeskLibraryImportPick;

    static DeskLibraryImport* create(QQmlEngine*, QJSEngine*) { return new DeskLibraryImport; }

    Q_INVOKABLE static tarvik::DeskLibraryImportPick choose();
    // The chooser's one filter: "Workout files (*.zwo … *.FIT)", the import's formats in either case.
    static QString nameFilter();
    // The desktop's chooser; a failure when the program has no widgets to show it with.
    static Pick chooseOnDesktop();
};

} // namespace tarvik
