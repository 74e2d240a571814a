#pragma once

#include <QMetaType>

namespace tarvik {

// How far the page bar's content stands in from its leading and trailing edges.
class RidePageBarInset {
    Q_GADGET
    Q_PROPERTY(double leading MEMBER leading CONSTANT)
    Q_PROPERTY(double trailing MEMBER trailing CONSTANT)

public:
    double leading = 0;
    double trailing = 0;

    bool operator==(const RidePageBarInset&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageBarInset)
