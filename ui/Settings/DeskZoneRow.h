#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One zone of a zone card: its name and chip, its lower limit and its upper limit (-1 for the open
// last zone), and the label its limit field reads out.
class DeskZoneRow {
    Q_GADGET
    QML_VALUE_TYPE(deskZoneRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString chip MEMBER chip CONSTANT)
    Q_PROPERTY(int lower MEMBER lower CONSTANT)
    Q_PROPERTY(int upper MEMBER upper CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString name;
    QString chip;
    int lower = 0;
    int upper = -1;
    QString label;

    bool operator==(const DeskZoneRow&) const = default;
};

} // namespace tarvik
