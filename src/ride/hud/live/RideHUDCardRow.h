#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The form and place of the display's card row, in the display's own points.
class RideHUDCardRow {
    Q_GADGET
    Q_PROPERTY(QString form MEMBER form CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double offset MEMBER offset CONSTANT)
    Q_PROPERTY(double powerWidth MEMBER powerWidth CONSTANT)
    Q_PROPERTY(double statWidth MEMBER statWidth CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)

public:
    QString form; // "wide" or "narrow"
    double width = 0;
    // From the display's centre to the row's centre.
    double offset = 0;
    double powerWidth = 0;
    double statWidth = 0;
    // The cards show their details (the controls are up or the totals pinned).
    bool expanded = false;

    bool operator==(const RideHUDCardRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDCardRow)
