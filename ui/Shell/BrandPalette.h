#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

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
    // The flare's three glows in drawing order: {"x", "y", "rx", "ry", "stops": [{"at", "color"}]}
    // with centre and radii as fractions of the area.
    Q_INVOKABLE static QVariantList flareGlows(bool dark);

    static BrandPalette* create(QQmlEngine*, QJSEngine*) { return new BrandPalette; }
};

} // namespace tarvik
