#pragma once

#include "design/DeskButtonStyle.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The sizes of a desktop button: width 0 means as wide as its content.
class KitButtonMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kitButtonMetrics)
    Q_PROPERTY(qreal height MEMBER height CONSTANT)
    Q_PROPERTY(qreal width MEMBER width CONSTANT)
    Q_PROPERTY(qreal padding MEMBER padding CONSTANT)
    Q_PROPERTY(qreal iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)

public:
    qreal height = 0;
    qreal width = 0;
    qreal padding = 0;
    qreal iconSize = 0;
    qreal radius = 0;
    QFont font;
};

// What a desktop button shows in its current state; colours come with the hover brightness
// applied. `surface` is a KitButtons.Surface.
class KitButtonLook {
    Q_GADGET
    QML_VALUE_TYPE(kitButtonLook)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor stroke MEMBER stroke CONSTANT)
    Q_PROPERTY(qreal strokeWidth MEMBER strokeWidth CONSTANT)
    Q_PROPERTY(qreal brightness MEMBER brightness CONSTANT)
    Q_PROPERTY(qreal opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(qreal scale MEMBER scale CONSTANT)
    Q_PROPERTY(int surface MEMBER surface CONSTANT)
    Q_PROPERTY(bool primaryTarget MEMBER primaryTarget CONSTANT)

public:
    QColor ink;
    QColor fill;
    QColor stroke;
    qreal strokeWidth = 0;
    qreal brightness = 0;
    qreal opacity = 1;
    qreal scale = 1;
    int surface = 0;
    bool primaryTarget = false;
};

// The desktop buttons for QML: kinds, outlines and sizes, the look of a state, the surfaces drawn
// behind, and the shared screens' button face and opacity.
class KitButtons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind {
        Primary = int(DeskButtonStyle::Kind::primary),
        Glass = int(DeskButtonStyle::Kind::glass),
        Hot = int(DeskButtonStyle::Kind::hot),
        Plain = int(DeskButtonStyle::Kind::plain),
        Ghost = int(DeskButtonStyle::Kind::ghost),
        Liquid = int(DeskButtonStyle::Kind::liquid),
        Danger = int(DeskButtonStyle::Kind::danger),
    };
    Q_ENUM(Kind)
    enum Outline {
        Rounded = int(DeskButtonStyle::Outline::Shape::rounded),
        Circle = int(DeskButtonStyle::Outline::Shape::circle),
        Capsule = int(DeskButtonStyle::Outline::Shape::capsule),
    };
    Q_ENUM(Outline)
    enum Surface {
        FlatSurface = int(DeskButtonStyle::Surface::flat),
        LayeredSurface = int(DeskButtonStyle::Surface::layered),
        GlassSurface = int(DeskButtonStyle::Surface::glass),
    };
    Q_ENUM(Surface)

    explicit KitButtons(QObject* parent = nullptr) : QObject(parent) {}
    static KitButtons* create(QQmlEngine*, QJSEngine*) { return new KitButtons; }

    // What a component's `kind` and `outline` name ("ghost", "capsule"); unknown names read as
    // Primary and Rounded.
    Q_INVOKABLE tarvik::KitButtons::Kind kindNamed(const QString& name) const;
    Q_INVOKABLE tarvik::KitButtons::Outline outlineNamed(const QString& name) const;

    Q_INVOKABLE tarvik::KitButtonMetrics metrics(qreal size, bool titled) const;
    Q_INVOKABLE QFont labelFont(qreal height) const;
    Q_INVOKABLE tarvik::KitButtonLook look(tarvik::KitButtons::Kind kind, bool hover, bool pressed, bool enabled,
                                           bool dark) const;
    Q_INVOKABLE QColor layeredShadow(bool dark) const;
    // The focus ring's corner radius; `radius` is that of Rounded.
    Q_INVOKABLE qreal controllerCornerRadius(tarvik::KitButtons::Outline outline, qreal radius) const;

    // The shared screens' buttons.
    Q_INVOKABLE QFont sharedFont() const;
    Q_INVOKABLE qreal sharedOpacity(bool enabled, bool pressed) const;
};

} // namespace tarvik
