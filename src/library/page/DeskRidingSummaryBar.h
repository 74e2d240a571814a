#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One bar of the riding summary: a day or a month of the period.
struct DeskRidingSummaryBar {
    Q_GADGET
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(bool current MEMBER current CONSTANT)
    Q_PROPERTY(QString tip MEMBER tip CONSTANT)

public:
    double height = -1.0; // in pixels; 0 for a day without a ride, -1 for one not yet come
    bool current = false;
    QString tip;

    bool operator==(const DeskRidingSummaryBar&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskRidingSummaryBar)
