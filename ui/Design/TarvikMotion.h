#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Every animation length and curve of the kit, in one place. Under reduce motion every length
// is 0 and `animates` is false, so views show their end state at once.
class TarvikMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool animates READ animates NOTIFY changed)
    // Milliseconds.
    Q_PROPERTY(int hover READ hover NOTIFY changed)
    Q_PROPERTY(int press READ press NOTIFY changed)
    Q_PROPERTY(int pulse READ pulse NOTIFY changed)
    // The logo motion: its intro until the still lockup, and its departure.
    Q_PROPERTY(int logoIntro READ logoIntro NOTIFY changed)
    Q_PROPERTY(int logoLeave READ logoLeave NOTIFY changed)
    // The numeric flip: a spring of response 0.3 s, damping 0.85, as a Bézier spline easing
    // (Easing.BezierSpline) over `springDuration`.
    Q_PROPERTY(int springDuration READ springDuration NOTIFY changed)
    Q_PROPERTY(QVariantList springCurve READ springCurve CONSTANT)
    // The reveal of page parts that open and close (a spring of response 0.24 s, damping 0.85)
    // and the quick fade (0.12 s, ease-out) with which they go.
    Q_PROPERTY(int revealDuration READ revealDuration NOTIFY changed)
    Q_PROPERTY(QVariantList revealCurve READ revealCurve CONSTANT)
    Q_PROPERTY(int revealFade READ revealFade NOTIFY changed)
    // A card taking or losing focus: a spring of response 0.3 s, damping 0.7.
    Q_PROPERTY(int focusDuration READ focusDuration NOTIFY changed)
    Q_PROPERTY(QVariantList focusCurve READ focusCurve CONSTANT)
    // Blocks of the editor's profile sliding to new places (ease-out).
    Q_PROPERTY(int blockReorder READ blockReorder NOTIFY changed)
    // Cubic Bézier easings for Easing.Bezier.
    Q_PROPERTY(QVariantList easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QVariantList easeInOut READ easeInOut CONSTANT)

public:
    explicit TarvikMotion(QObject* parent = nullptr);
    static TarvikMotion* create(QQmlEngine*, QJSEngine*) { return new TarvikMotion; }

    bool animates() const;
    int hover() const;
    int press() const;
    int pulse() const;
    int logoIntro() const;
    int logoLeave() const;
    int springDuration() const;
    QVariantList springCurve() const;
    int revealDuration() const;
    QVariantList revealCurve() const;
    int revealFade() const;
    int focusDuration() const;
    QVariantList focusCurve() const;
    int blockReorder() const;
    QVariantList easeOut() const;
    QVariantList easeInOut() const;

signals:
    void changed();
};

} // namespace tarvik
