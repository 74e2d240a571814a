#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Up and Down in a menu drawn from pressable rows: they step through the rows in the order the
// rider sees them, top to bottom (left to right on one line), whatever order the rows were made
// in. The rows are what Tab visits around the menu's popup; past the last Down comes round to
// the first, as Tab does.
class KitMenuOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static KitMenuOrder* create(QQmlEngine*, QJSEngine*) { return new KitMenuOrder; }

    // The row below `from` (above it when not `forward`), or null when there is none. From an
    // item that is no row itself (the menu's content), the first row, or the last going up.
    Q_INVOKABLE static QQuickItem* next(QQuickItem* from, bool forward);
    // Gives the keyboard to that row; false when there is none.
    Q_INVOKABLE static bool step(QQuickItem* from, bool forward);
};

} // namespace tarvik
