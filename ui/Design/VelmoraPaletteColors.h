/*
 * Gives QML the palette's colours as read-only properties, each worked out on reading by passing a
 * two-appearance table entry to the base class's resolver. This class stores no colours: when the
 * appearance changes, the one inherited signal, appearanceChanged, makes bindings read again and
 * the getters return the new values. QML sees the type under the name of the C++ table, not under
 * the class name.
 */
#pragma once

#include "KitPalette.h"
#include "design/VelmoraPalette.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The shared palette for QML (`VelmoraPalette.brand`), resolved for the current appearance.
class VelmoraPaletteColors : public KitPalette {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelmoraPalette)
    QML_SINGLETON
    Q_PROPERTY(QColor brand READ brand NOTIFY appearanceChanged)
    Q_PROPERTY(QColor buttonFill READ buttonFill NOTIFY appearanceChanged)
    Q_PROPERTY(QColor canvas READ canvas NOTIFY appearanceChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY appearanceChanged)
    Q_PROPERTY(QColor rideCanvas READ rideCanvas NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY appearanceChanged)
    Q_PROPERTY(QColor muted READ muted NOTIFY appearanceChanged)
    Q_PROPERTY(QColor separator READ separator NOTIFY appearanceChanged)
    Q_PROPERTY(QColor success READ success NOTIFY appearanceChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY appearanceChanged)
    Q_PROPERTY(QColor warning READ warning NOTIFY appearanceChanged)
    Q_PROPERTY(QColor heartRate READ heartRate NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList zones READ zones NOTIFY appearanceChanged)

public:
    // The scheme is fixed to following the appearance; a caller chooses only the parent.
    explicit VelmoraPaletteColors(QObject* parent = nullptr);
    // Both engine arguments are ignored, and the new object has no parent.
    static VelmoraPaletteColors* create(QQmlEngine*, QJSEngine*);

    QColor brand() const { return resolved(VelmoraPalette::brand); }
    QColor buttonFill() const { return resolved(VelmoraPalette::buttonFill); }
    QColor canvas() const { return resolved(VelmoraPalette::canvas); }
    QColor surface() const { return resolved(VelmoraPalette::surface); }
    QColor rideCanvas() const { return resolved(VelmoraPalette::rideCanvas); }
    QColor ink() const { return resolved(VelmoraPalette::ink); }
    QColor muted() const { return resolved(VelmoraPalette::muted); }
    QColor separator() const { return resolved(VelmoraPalette::separator); }
    QColor success() const { return resolved(VelmoraPalette::success); }
    QColor danger() const { return resolved(VelmoraPalette::danger); }
    QColor warning() const { return resolved(VelmoraPalette::warning); }
    QColor heartRate() const { return resolved(VelmoraPalette::heartRate); }
    QVariantList zones() const;
    // A method because it takes arguments; unlike the properties it has no notify signal of its
    // own.
    Q_INVOKABLE QColor dynamic(uint light, uint dark) const;
};

} // namespace tarvik
