#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Whether the rider is scrolling a page right now (from the start of a user-driven scroll to its
// end), one window at a time. While it lasts the hovered looks of the cards under the moving
// pointer are held back. Scroll views report their own start and end; a start while another
// scroll is in progress changes nothing. One per process, main thread only.
class DeskScrolling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    static DeskScrolling& shared();
    static DeskScrolling* create(QQmlEngine*, QJSEngine*);

    bool active() const { return scrolling; }

    // A scroll view started a live scroll (its window is the one scrolled).
    Q_INVOKABLE void began(QQuickItem* view);
    // A live scroll ended (any view: there is only one at a time).
    Q_INVOKABLE void ended();

signals:
    void activeChanged();

private:
    DeskScrolling() = default;

    bool scrolling = false;
    QPointer<QQuickItem> scrolled;
};

} // namespace tarvik
