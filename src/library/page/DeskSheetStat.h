#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One key number of the workout sheet: "45:00" over "Duration", in ink or ("dayBolt") the
// day palette's bolt colour.
class DeskSheetStat {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)

public:
    QString value;
    QString label;
    QString color; // "ink" or "dayBolt"

    bool operator==(const DeskSheetStat&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskSheetStat)
