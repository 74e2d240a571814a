#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A rule chip of the event sheet, with the kit's icon name.
class DeskEventRuleChip {
    Q_GADGET
    QML_VALUE_TYPE(eventRuleChip)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString text;
    QString icon;

    bool operator==(const DeskEventRuleChip&) const = default;
};

} // namespace tarvik
