#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The widths of a chart with the ride's map beside it: the chart's and the map's.
class DeskRideSplit {
    Q_GADGET
    QML_VALUE_TYPE(rideSplit)
    Q_PROPERTY(double content MEMBER content CONSTANT)
    Q_PROPERTY(double map MEMBER map CONSTANT)

public:
    double content = 0;
    double map = 0;

    bool operator==(const DeskRideSplit&) const = default;
};

} // namespace tarvik
