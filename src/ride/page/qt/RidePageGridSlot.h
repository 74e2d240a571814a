#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A drop slot of the page grid while it is customised: the widget it goes before (none: the row's end), its columns and width.
class RidePageGridSlot {
    Q_GADGET
    Q_PROPERTY(QString before MEMBER before CONSTANT)
    Q_PROPERTY(int span MEMBER span CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)

public:
    QString before;
    int span = 0;
    double width = 0;

    bool operator==(const RidePageGridSlot&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageGridSlot)
