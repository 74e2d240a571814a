#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The overlay's colours. Both layouts are dark whatever the app's appearance, so these are the
// palette's dark values and the platform's orange, pink and blue, fixed for the process.
class OverlayPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor canvas READ canvas CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QVariantList zones READ zones CONSTANT)

public:
    static OverlayPalette* create(QQmlEngine*, QJSEngine*) { return new OverlayPalette; }

    QColor ink() const;
    QColor muted() const;
    QColor brand() const;
    QColor surface() const;
    QColor canvas() const;
    QColor orange() const { return QColor(0xff, 0x9f, 0x0a); }
    QColor pink() const { return QColor(0xff, 0x37, 0x5f); }
    QColor blue() const { return QColor(0x0a, 0x84, 0xff); }
    QVariantList zones() const;
    // The colour of a zone index, gray without one.
    Q_INVOKABLE QColor zone(int index) const;
};

} // namespace tarvik
