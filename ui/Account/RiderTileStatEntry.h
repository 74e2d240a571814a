#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One entry of a tile line's menu: its key ("off", "week.time", ...), title and the section
// (period) it is listed under, empty for "Off".
class RiderTileStatEntry {
    Q_GADGET
    QML_VALUE_TYPE(tileStatEntry)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString section MEMBER section CONSTANT)

public:
    QString key;
    QString title;
    QString section;

    bool operator==(const RiderTileStatEntry&) const = default;
};

} // namespace tarvik
