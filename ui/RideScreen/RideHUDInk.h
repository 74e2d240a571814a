#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The ride display's colours. The display is drawn in the dark scheme whatever the system's
// appearance (it lies over the world), so these are the dark forms of the kit's colours.
class RideHUDInk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor ink2 READ ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 READ ink3 CONSTANT)
    Q_PROPERTY(QColor go READ go CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor gray READ gray CONSTANT)
    Q_PROPERTY(QVariantList zones READ zones CONSTANT)

public:
    using QObject::QObject;

    QColor ink() const;
    QColor ink2() const;
    QColor ink3() const;
    QColor go() const;
    QColor success() const;
    QColor warning() const;
    QColor danger() const;
    QColor gray() const;
    QVariantList zones() const;
    // A zone's colour by palette slot; the system gray without one.
    Q_INVOKABLE QColor zone(const QVariant& slot) const;
    // The platform's standard named colours ("orange", "pink", "blue") in the dark scheme.
    Q_INVOKABLE QColor standard(const QString& name) const;
    // The colour of a power card tone: neutral, onTarget, under, over.
    Q_INVOKABLE QColor tone(const QString& tone) const;
};

} // namespace tarvik
