#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A member card of the members tab, or a join request (no role, not riding).
class DeskClubMemberLine {
    Q_GADGET
    QML_VALUE_TYPE(clubMemberLine)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString riding MEMBER riding CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    QString role;
    QString riding;

    bool operator==(const DeskClubMemberLine&) const = default;
};

} // namespace tarvik
