#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One figure under a rider's tile: its value ("12") and the period it counts ("rides this month").
class RiderTileStatRow {
    Q_GADGET
    QML_VALUE_TYPE(riderTileStat)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString suffix MEMBER suffix CONSTANT)

public:
    QString value;
    QString suffix;

    bool operator==(const RiderTileStatRow&) const = default;
};

} // namespace tarvik
