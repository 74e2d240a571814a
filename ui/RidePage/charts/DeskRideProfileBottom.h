#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarvik {

// The bottom edge of the page's profile widget in the page's scroll viewport, published by the
// widgets and read by the page, which pins a compact profile while that edge is above the
// viewport's top. Of several publishers the first with a value wins.
class DeskRideProfileBottom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* viewport READ viewport WRITE setViewport NOTIFY viewportChanged)
    Q_PROPERTY(bool present READ present NOTIFY valueChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    // The published edge is present and below 0: the widget has scrolled out of view.
    Q_PROPERTY(bool out READ out NOTIFY valueChanged)

public:
    explicit DeskRideProfileBottom(QObject* parent = nullptr) : QObject(parent) {}

    QQuickItem* viewport() const { return view; }
    void setViewport(QQuickItem* item);
    bool present() const;
    double value() const;
    bool out() const { return present() && value() < 0; }

    Q_INVOKABLE void publish(QObject* source, double value);
    Q_INVOKABLE void withdraw(QObject* source);

signals:
    void viewportChanged();
    void valueChanged();

private:
    struct Entry {
        QPointer<QObject> source;
        double value = 0;
    };
    QPointer<QQuickItem> view;
    std::vector<Entry> entries;
};

} // namespace tarvik
