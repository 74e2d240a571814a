#pragma once

#include <QColor>
#include <QGradientStops>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The fixed colours of the signed-out screens, apart from the app's palette: the provider
// buttons and the violet canvas behind the rider picker, each in a light and a dark variant,
// and the glows of the violet flare (AuthFlare).
class BrandPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // "canvas", "googleBackground", "googleForeground", "googleBorder", "appleBackground",
    // "appleForeground"; transparent for another name.
    Q_INVOKABLE static QColor color(const QString& name, bool dark);
    // One elliptical glow of the flare: centre and radii as fractions of the area's width and
    // height, and the radial gradient from the centre (0) to the rim (1).
    struct Glow {
        QPointF centre;
        QSizeF radii;
        QGradientStops stops;
    };
    // The flare's three coloured glows, in drawing order.
    static std::vector<Glow> flareGlows(bool dark);
    // The three glows that mask the flare and its grain (opaque black inside, clear at the
    // rims), in drawing order; made once for the process.
    static const std::vector<Glow>& flareMask();

    static BrandPalette* create(QQmlEngine*, QJSEngine*) { return new BrandPalette; }
};

} // namespace tarvik
