#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A line of a widget's plain content: a label, its value, and a bar of 0 to 1 (below 0: none).
class RidePageContentLine {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(double bar MEMBER bar CONSTANT)

public:
    QString label;
    QString value;
    double bar = -1;

    bool operator==(const RidePageContentLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageContentLine)
