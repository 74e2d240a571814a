#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One reading of a display card: a value and its unit, with a label, a symbol and its spoken
// form where the card shows them ("1.2", "km", "to the top").
class RideHUDReading {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    QString value;
    QString unit;
    QString label;
    QString icon;
    QString spoken;

    bool operator==(const RideHUDReading&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDReading)
