#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Fits the main window to its screen: the minimum and the first size the window asks for, each
// no larger than the screen's available area (the desktop without its panels), and the window
// opened centred on that area. A smaller screen gets a smaller window rather than one whose title
// bar or bottom lies off screen. The minimum follows the window to another screen.
class MainWindowFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr QSize minimumContent {1280, 820};
    static constexpr QSize firstContent {1440, 900};

    using QObject::QObject;
    static MainWindowFit* create(QQmlEngine*, QJSEngine*);

    // `wanted` no larger than `available` (frame included) in either direction; an empty
    // available area leaves it as it is.
    static QSize clamped(QSize wanted, const QRect& available, const QMargins& frame = {});
    // The first geometry: the clamped first size, centred on the available area.
    static QRect firstGeometry(const QRect& available, const QMargins& frame = {});

    // Sets the window's minimum and first geometry from its screen; call once before it shows.
    Q_INVOKABLE void place(QWindow* window);
    // Brings a window forward as the rider left it: shown if hidden, back from the taskbar if
    // minimized, raised and active, in the same size and state. QWindow::show() would turn a
    // full-screen window into a windowed one at its last normal size.
    Q_INVOKABLE static void bringForward(QWindow* window);

private:
    void clampMinimum(QWindow* window);
};

} // namespace tarvik
