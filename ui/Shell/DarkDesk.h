/*
 * Offers the fixed dark colours to QML as a singleton of read-only properties. They are CONSTANT
 * and have no notify signal, so a binding is not told of a later change: a getter has to give the
 * same answer for the life of the object.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The desktop palette in its dark appearance whatever the app's, for the screens that are always
// dark (the sign-in page, the onboarding panel and its editors).
class DarkDesk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor ink2 READ ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 READ ink3 CONSTANT)
    Q_PROPERTY(QColor wash READ wash CONSTANT)
    Q_PROPERTY(QColor sun READ sun CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor line2 READ line2 CONSTANT)
    Q_PROPERTY(QColor ok READ ok CONSTANT)
    Q_PROPERTY(QColor panel2 READ panel2 CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor paletteInk READ paletteInk CONSTANT)
    Q_PROPERTY(QColor paletteCanvas READ paletteCanvas CONSTANT)
    Q_PROPERTY(QColor paletteSurface READ paletteSurface CONSTANT)
    Q_PROPERTY(QColor paletteSeparator READ paletteSeparator CONSTANT)
    Q_PROPERTY(QColor paletteMuted READ paletteMuted CONSTANT)

public:
    // Both arguments are ignored and the new object has no parent, so ownership passes to the
    // caller. The class adds no state, so one instance answers like another.
    static DarkDesk* create(QQmlEngine*, QJSEngine*) { return new DarkDesk; }

    QColor ink() const;
    QColor ink2() const;
    QColor ink3() const;
    QColor wash() const;
    QColor sun() const;
    QColor line() const;
    QColor line2() const;
    QColor ok() const;
    QColor panel2() const;
    QColor danger() const;
    QColor brand() const;
    // The prefix keeps these apart from the Desk colours above, where ink() is already taken.
    QColor paletteInk() const;
    QColor paletteCanvas() const;
    QColor paletteSurface() const;
    QColor paletteSeparator() const;
    QColor paletteMuted() const;
};

} // namespace tarvik
