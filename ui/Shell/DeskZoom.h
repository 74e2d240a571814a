#pragma once

#include "DeskDisplay.h"
#include "desktop/DeskZoomController.h"

#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QQmlEngine;
class QJSEngine;
class QScreen;

namespace tarvik {

// The process's interface zoom tracker: follows the main window's screen and size, keeps the
// rider's choices per display under "desktop.zoom" in the standard settings store (shared by
// every rider on this computer) and announces each accepted choice with `zoomChanged`.
class DeskZoom : public tarvik::DeskZoomController {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskZoom(std::shared_ptr<KeyValueStore> defaults, QObject* parent = nullptr);
    static DeskZoom* create(QQmlEngine*, QJSEngine*);
    static DeskZoom& shared();

    // The window the zoomed content is in, or null when it left its window; the same window
    // again registers nothing twice.
    Q_INVOKABLE void track(QWindow* window);
    void update(const std::optional<DeskDisplay>& display, DeskZoomState::Size windowSize);
    // The zoom chosen for a screen (no window cap): its stored choice, else its automatic zoom.
    static double level(QScreen* screen, KeyValueStore& defaults);

signals:
    // After every accepted choice was written; the ride overlay rereads its screen's zoom.
    void zoomChanged();

private:
    void refresh();

    std::shared_ptr<KeyValueStore> defaults;
    QPointer<QWindow> window;
    std::vector<QMetaObject::Connection> observers;
};

} // namespace tarvik
