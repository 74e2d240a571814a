#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The library's own colours: the tint of each workout category and the colour of each effort
// level, in the light and the dark appearance.
class DeskLibraryColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DeskLibraryColors* create(QQmlEngine*, QJSEngine*) { return new DeskLibraryColors; }

    // By the category's raw value ("Sweet spot"); the recovery tint for an unknown one.
    Q_INVOKABLE static QColor tint(const QString& category, bool dark);
    // By the level's place: 0 easy, 1 moderate, 2 hard, 3 very hard.
    Q_INVOKABLE static QColor effort(int level, bool dark);
};

} // namespace tarvik
