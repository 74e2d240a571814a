#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The cards of the shared screens for QML: corner radius, hairline and shadow.
class KitCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitCards(QObject* parent = nullptr) : QObject(parent) {}
    static KitCards* create(QQmlEngine*, QJSEngine*) { return new KitCards; }

    // The radius drawn for a requested one.
    Q_INVOKABLE qreal radius(qreal requested) const;
    Q_INVOKABLE QColor hairline(bool dark) const;
    Q_INVOKABLE QColor shadow(bool dark) const;
};

} // namespace tarvik
