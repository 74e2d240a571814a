#pragma once

#include <QMetaType>

namespace tarvik {

// A stretch of the ride the page lights: its seconds [start, end).
class RidePageLitRange {
    Q_GADGET
    Q_PROPERTY(int start MEMBER start CONSTANT)
    Q_PROPERTY(int end MEMBER end CONSTANT)

public:
    int start = 0;
    int end = 0;

    bool operator==(const RidePageLitRange&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageLitRange)
