#pragma once

#include "foundation/KeyValueStore.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Keeps whether the main window is full screen under "desktop.fullScreen" and, once per
// process, puts the window back into full screen when it was at the last quit.
class DeskFullScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* key = "desktop.fullScreen";

    explicit DeskFullScreen(std::shared_ptr<KeyValueStore> store, QObject* parent = nullptr);
    static DeskFullScreen* create(QQmlEngine*, QJSEngine*);

    // Only the first call with a window does anything: it follows that window from then on and
    // restores full screen when it was stored. A null window does nothing.
    Q_INVOKABLE void launch(QWindow* window);
    bool launched() const { return followed != nullptr; }

private:
    void note(QWindow::Visibility visibility);

    std::shared_ptr<KeyValueStore> store;
    QPointer<QWindow> followed;
};

} // namespace tarvik
