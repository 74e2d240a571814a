#pragma once

#include <QAccessible>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Whether the rider drives the ride display without a pointer: a screen reader is on or the
// controller navigator is active. The display then keeps its controls up.
class RideAssistive : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    explicit RideAssistive(QObject* parent = nullptr);
    ~RideAssistive() override;
    static RideAssistive* create(QQmlEngine*, QJSEngine*) { return new RideAssistive; }

    bool active() const;
    void accessibilityActiveChanged(bool active) override;

signals:
    void activeChanged();
};

} // namespace tarvik
