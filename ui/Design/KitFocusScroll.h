#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Where a scroll view goes to show the control the keyboard focus moved to: the nearest
// enclosing view that scrolls up and down, and the least change of its `contentY` that brings the
// control wholly into it (its top, when the control is taller than the view).
class KitFocusScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static KitFocusScroll* create(QQmlEngine*, QJSEngine*) { return new KitFocusScroll; }

    // The nearest Flickable around `item` whose content is taller than it, or null.
    Q_INVOKABLE static QQuickItem* scrollView(QQuickItem* item);
    // The `contentY` of `view` that shows `item` with the least travel, kept within the view's
    // bounds; the present one when the item is already wholly shown.
    Q_INVOKABLE static double contentYShowing(QQuickItem* view, QQuickItem* item);
    // Whether `view` is already at `contentY` (within half a point).
    Q_INVOKABLE static bool isAt(QQuickItem* view, double contentY);
    // Puts `view` at `contentY` at once.
    Q_INVOKABLE static void jump(QQuickItem* view, double contentY);
};

} // namespace tarvik
