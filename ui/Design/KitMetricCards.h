#pragma once

#include "design/VelmoraMetricCard.h"
#include "design/VelmoraMetricKind.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The sizes and faces of a metric card at one prominence.
class KitMetricLayout {
    Q_GADGET
    QML_VALUE_TYPE(kitMetricLayout)
    Q_PROPERTY(qreal spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(qreal padding MEMBER padding CONSTANT)
    Q_PROPERTY(qreal minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(qreal iconTileSize MEMBER iconTileSize CONSTANT)
    Q_PROPERTY(QFont valueFont MEMBER valueFont CONSTANT)
    Q_PROPERTY(QFont unitFont MEMBER unitFont CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(qreal detailSymbolSize MEMBER detailSymbolSize CONSTANT)

public:
    qreal spacing = 0;
    qreal padding = 0;
    qreal minimumHeight = 0;
    qreal iconTileSize = 0;
    QFont valueFont;
    QFont unitFont;
    QFont titleFont;
    qreal detailSymbolSize = 0;
};

// The metric cards of the shared screens for QML: each kind's title, unit, symbol and tint, the
// layout of a prominence and the spoken summary of a card.
class KitMetricCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind {
        Duration = int(VelmoraMetricKind::duration),
        Power = int(VelmoraMetricKind::power),
        HeartRate = int(VelmoraMetricKind::heartRate),
        Cadence = int(VelmoraMetricKind::cadence),
        Speed = int(VelmoraMetricKind::speed),
        Distance = int(VelmoraMetricKind::distance),
        TrainingStress = int(VelmoraMetricKind::trainingStress),
        Intensity = int(VelmoraMetricKind::intensity),
    };
    Q_ENUM(Kind)
    enum Prominence {
        Compact = int(VelmoraMetricProminence::compact),
        Standard = int(VelmoraMetricProminence::standard),
        Hero = int(VelmoraMetricProminence::hero),
    };
    Q_ENUM(Prominence)

    explicit KitMetricCards(QObject* parent = nullptr) : QObject(parent) {}
    static KitMetricCards* create(QQmlEngine*, QJSEngine*) { return new KitMetricCards; }

    // What a component property or a model names ("heartRate", "hero"); unknown names read as
    // Duration and Standard.
    Q_INVOKABLE tarvik::KitMetricCards::Kind kindNamed(const QString& name) const;
    Q_INVOKABLE tarvik::KitMetricCards::Prominence prominenceNamed(const QString& name) const;

    Q_INVOKABLE QString title(tarvik::KitMetricCards::Kind kind) const;
    // The kind's unit, or undefined for none.
    Q_INVOKABLE QVariant unit(tarvik::KitMetricCards::Kind kind) const;
    Q_INVOKABLE QString symbol(tarvik::KitMetricCards::Kind kind) const;
    // A warning tints orange; else `color` when it is one, else the kind's own tint.
    Q_INVOKABLE QColor tint(tarvik::KitMetricCards::Kind kind, const QVariant& color, bool warning, bool dark) const;
    Q_INVOKABLE tarvik::KitMetricLayout layout(tarvik::KitMetricCards::Prominence prominence, bool hasDetail) const;
    Q_INVOKABLE QFont detailFont(bool warning) const;
    // The icon tile of side `size`: its symbol's size, its plate's corner radius and opacity.
    Q_INVOKABLE qreal tileSymbolSize(qreal size) const { return VelmoraIconTile::symbolSize(size); }
    Q_INVOKABLE qreal tileCornerRadius(qreal size) const { return VelmoraIconTile::cornerRadius(size); }
    Q_INVOKABLE qreal tilePlateOpacity() const { return VelmoraIconTile::plateOpacity; }
    // The spoken summary; the optional texts are undefined (or null) for none.
    Q_INVOKABLE QString label(tarvik::KitMetricCards::Kind kind, const QString& value, const QVariant& title,
                              const QVariant& unit, const QVariant& detail, const QVariant& detailSymbol,
                              const QVariant& badge) const;
};

} // namespace tarvik
