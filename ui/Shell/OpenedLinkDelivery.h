#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace tarvik {

class OpenedLinkRouter;
class SingleInstanceChannel;

// What the running app does with a later launch: each link or file it hands over goes to the
// router, and the main window comes forward in the size and state the rider left it in (a
// full-screen window stays full screen). Main thread; the channel and router outlive it.
class OpenedLinkDelivery final : public QObject {
    Q_OBJECT

public:
    OpenedLinkDelivery(SingleInstanceChannel& channel, OpenedLinkRouter& router, QObject* parent = nullptr);

    // The main window, once it exists.
    void setWindow(QWindow* window) { main = window; }

private:
    QPointer<QWindow> main;
};

} // namespace tarvik
