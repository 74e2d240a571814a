#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A number of a history row (time, TSS, average watts): its value and its label.
class RideHistoryStat {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString value;
    QString label;

    bool operator==(const RideHistoryStat&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHistoryStat)
