#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The kit's rules for QML: text styles, button looks and sizes, key caps, metric cards, chart
// scrubbing and ride numerals, all computed by the plain C++ logic of the design folder.
// Styles, kinds and prominences are named as in code ("eyebrow", "ghost", "hero"). Functions
// that give colours take the appearance, so a binding on Appearance.dark follows it.
class DeskKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskKit(QObject* parent = nullptr) : QObject(parent) {}
    static DeskKit* create(QQmlEngine*, QJSEngine*) { return new DeskKit; }

    // Desktop text styles (an unknown name reads as "body"). The font carries the style's
    // tracking and, with `applyCase`, its upper case (the modifier forms; the styled-text form
    // keeps the written case).
    Q_INVOKABLE QFont textFont(const QString& style, bool applyCase = true) const;
    Q_INVOKABLE QColor textColor(const QString& style, bool dark) const;
    Q_INVOKABLE bool textUppercase(const QString& style) const;
    Q_INVOKABLE qreal textTracking(const QString& style) const;
    // Shared screens: Font.geist(style, weight) (weight < 0: the style's default) and the heading.
    Q_INVOKABLE QFont geist(const QString& textStyle, int weight = -1) const;
    Q_INVOKABLE QFont heading(const QString& textStyle) const;
    Q_INVOKABLE qreal headingTracking(const QString& textStyle) const;
    // The display face of desktop titles at a size.
    Q_INVOKABLE QFont titleFont(qreal size) const;

    // Desktop buttons: {height, width (0 = content), padding, iconSize, radius, font}.
    Q_INVOKABLE QVariantMap buttonMetrics(qreal size, bool titled) const;
    Q_INVOKABLE QFont buttonLabelFont(qreal height) const;
    // {ink, fill, stroke, strokeWidth, opacity, scale, surface ("flat", "layered", "glass"),
    //  primaryTarget}; colours come with the hover brightness applied.
    Q_INVOKABLE QVariantMap buttonState(const QString& kind, bool hover, bool pressed, bool enabled, bool dark) const;
    Q_INVOKABLE QColor layeredShadow(bool dark) const;
    Q_INVOKABLE QColor material(bool dark) const;
    Q_INVOKABLE QColor glassBacking() const;
    // "rounded" (with its radius), "circle" or "capsule".
    Q_INVOKABLE qreal controllerCornerRadius(const QString& outline, qreal radius) const;

    // Shared button styles.
    Q_INVOKABLE QFont velmoraButtonFont() const;
    Q_INVOKABLE qreal velmoraButtonOpacity(bool enabled, bool pressed) const;

    // Key caps.
    Q_INVOKABLE int characterCount(const QString& text) const;
    Q_INVOKABLE QVariantMap keyCap(bool compact) const;
    Q_INVOKABLE qreal keyCapPadding(const QString& text, bool compact) const;
    Q_INVOKABLE QStringList keyCaps(const QStringList& keys, bool compact) const;
    Q_INVOKABLE QString keysLabel(const QStringList& keys) const;

    // Metric cards.
    Q_INVOKABLE QString metricTitle(const QString& kind) const;
    // The kind's unit, or undefined for none.
    Q_INVOKABLE QVariant metricUnit(const QString& kind) const;
    Q_INVOKABLE QString metricSymbol(const QString& kind) const;
    // `color` may be undefined.
    Q_INVOKABLE QColor metricTint(const QString& kind, const QVariant& color, bool warning, bool dark) const;
    // {spacing, padding, minimumHeight, iconTileSize, valueFont, unitFont}.
    Q_INVOKABLE QVariantMap metricLayout(const QString& prominence, bool hasDetail) const;
    Q_INVOKABLE QFont metricDetailFont(bool warning) const;
    // The spoken summary; `card` holds kind, value and the optional title, unit, detail,
    // detailSymbol and badge (missing or undefined for none).
    Q_INVOKABLE QString metricLabel(const QVariantMap& card) const;

    // Cards of the shared screens.
    Q_INVOKABLE qreal cardRadius(qreal requested) const;
    Q_INVOKABLE QColor cardHairline(bool dark) const;
    Q_INVOKABLE QColor cardShadow(bool dark) const;

    // Colours of the chart dashes (the dash pattern is Desk.dashPattern()).
    Q_INVOKABLE QColor chartMarker(bool dark) const;
    Q_INVOKABLE QColor chartFtp(bool dark) const;

    // Chart scrubbing.
    Q_INVOKABLE qreal ruleX(qreal x, qreal width) const;
    Q_INVOKABLE QColor ringColor(bool dark) const;
    // {spacing, dotDiameter, timeFont, valueFont}; `fixedSize` may be undefined.
    Q_INVOKABLE QVariantMap readout(const QVariant& fixedSize) const;
    Q_INVOKABLE bool pinchChanged(qreal scale) const;

    // Attention pulse.
    Q_INVOKABLE qreal pulseOpacity(bool beat, bool reduceMotion) const;
    Q_INVOKABLE qreal pulseGlow(bool beat, bool reduceMotion) const;

    // Ride numerals: [{text, font}] runs, digits in the mono face.
    Q_INVOKABLE QVariantList numeral(const QString& text, qreal size, int weight) const;

    Q_INVOKABLE QString workoutLengthAndLoad(qreal durationSeconds, qreal tss) const;

    // The platform's standard colours by name: red, orange, pink, blue, cyan, green.
    Q_INVOKABLE QColor standardColor(const QString& name, bool dark) const;
    Q_INVOKABLE QColor brightened(const QColor& color, qreal amount) const;
    // The colour with its alpha multiplied, as an opacity over it.
    Q_INVOKABLE QColor withOpacity(const QColor& color, qreal opacity) const;
};

} // namespace tarvik
