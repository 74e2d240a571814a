#pragma once

#include "foundation/KeyValueStore.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Keeps whether the main window is full screen under "desktop.fullScreen" and, once per
// process, puts the window into full screen unless the rider left it windowed (full screen is
// the default). A ride puts a windowed window into full screen and back out afterwards without
// touching the kept choice: a maximised window comes back maximised, a windowed one in the size
// and place it had.
class DeskFullScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    friend struct DeskFullScreenInternals;

public:
    static constexpr const char* key = "desktop.fullScreen";

    explicit DeskFullScreen(std::shared_ptr<KeyValueStore> store, QObject* parent = nullptr);
    static DeskFullScreen* create(QQmlEngine*, QJSEngine*);

    // Only the first call with a window does anything: it follows that window from then on and
    // restores full screen when it was stored. A null window does nothing.
    Q_INVOKABLE void launch(QWindow* window);
    bool launched() const { return followed != nullptr; }
    // Whether the main window opens in full screen: the kept value, true when none or unreadable.
    static bool opensFullScreen(KeyValueStore& store);

    // The ride screen starts showing (or its window changes while it shows).
    Q_INVOKABLE void enterForRide(QWindow* window);
    // The ride screen stops showing: leaves only a full screen the ride made, back to the state
    // and geometry the window had before it.
    Q_INVOKABLE void leaveAfterRide(QWindow* window);

private:
    void note(QWindow::Visibility visibility);

    std::shared_ptr<KeyValueStore> store;
    QPointer<QWindow> followed;
    bool entered = false;
    // How the window was when the ride took it into full screen.
    bool wasMaximized = false;
    QRect normalGeometry;
};

} // namespace tarvik
