#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct DeskHostClubChoice;

// One club of the who row's picker (`DeskHostClubChoice`) with its badge; an empty id stands for
// hosting as the rider.
class DeskHostClubRow {
    Q_GADGET
    QML_VALUE_TYPE(hostClubRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)
    Q_PROPERTY(QString members MEMBER members CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    QColor color; // opaque
    QString logo; // empty: the badge shows the initials
    QString members;
    bool selected = false;

    bool operator==(const DeskHostClubRow&) const = default;

    static DeskHostClubRow of(const DeskHostClubChoice& choice);
};

} // namespace tarvik
