#pragma once

#include "KitPalette.h"

#include <QColor>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The kit's colours in their dark appearance whatever the app's, for the screens that are always
// dark: the sign-in page, the onboarding panel and its editors, the ride display (it lies over
// the world) and the overlay. The desktop names first, then the shared palette's under a
// `palette` prefix where the desktop has a name of its own for the same place.
class DarkDesk : public KitPalette {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor ink2 READ ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 READ ink3 CONSTANT)
    Q_PROPERTY(QColor wash READ wash CONSTANT)
    Q_PROPERTY(QColor sun READ sun CONSTANT)
    Q_PROPERTY(QColor go READ go CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor line2 READ line2 CONSTANT)
    Q_PROPERTY(QColor ok READ ok CONSTANT)
    Q_PROPERTY(QColor panel2 READ panel2 CONSTANT)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor rideCanvas READ rideCanvas CONSTANT)
    Q_PROPERTY(QColor paletteInk READ paletteInk CONSTANT)
    Q_PROPERTY(QColor paletteCanvas READ paletteCanvas CONSTANT)
    Q_PROPERTY(QColor paletteSurface READ paletteSurface CONSTANT)
    Q_PROPERTY(QColor paletteSeparator READ paletteSeparator CONSTANT)
    Q_PROPERTY(QColor paletteMuted READ paletteMuted CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor gray READ gray CONSTANT)
    Q_PROPERTY(QVariantList zones READ zones CONSTANT)

public:
    explicit DarkDesk(QObject* parent = nullptr) : KitPalette(Scheme::dark, parent) {}
    static DarkDesk* create(QQmlEngine*, QJSEngine*) { return new DarkDesk; }

    QColor ink() const;
    QColor ink2() const;
    QColor ink3() const;
    QColor wash() const;
    QColor sun() const;
    QColor go() const;
    QColor line() const;
    QColor line2() const;
    QColor ok() const;
    QColor panel2() const;
    QColor brand() const;
    QColor success() const;
    QColor warning() const;
    QColor danger() const;
    // The opaque card behind ride readings under reduced transparency: the dark text background.
    QColor rideCanvas() const;
    QColor paletteInk() const;
    QColor paletteCanvas() const;
    QColor paletteSurface() const;
    QColor paletteSeparator() const;
    QColor paletteMuted() const;
    QColor orange() const;
    QColor pink() const;
    QColor blue() const;
    QColor gray() const;
    QVariantList zones() const;
    // A zone's colour by palette slot, taken modulo the seven; gray without one (none, or below 0).
    Q_INVOKABLE QColor zone(const QVariant& slot) const;
    // The platform's standard named colours ("orange", "pink", "blue"); orange for others.
    Q_INVOKABLE QColor standard(const QString& name) const;
    // The colour of a power card tone: neutral, onTarget, under, over.
    Q_INVOKABLE QColor tone(const QString& tone) const;
};

} // namespace tarvik
