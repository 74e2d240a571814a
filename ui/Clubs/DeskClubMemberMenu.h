#pragma once

#include "DeskClubMemberAction.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A member's popover: who, and what the rider may do, or the note on why nothing; no name
// for a member the club no longer has.
class DeskClubMemberMenu {
    Q_GADGET
    QML_VALUE_TYPE(clubMemberMenu)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString riding MEMBER riding CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubMemberAction> actions MEMBER actions CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)

public:
    QString name;
    QString initials;
    QString role;
    QString riding;
    QList<DeskClubMemberAction> actions;
    QString note;

    bool operator==(const DeskClubMemberMenu&) const = default;
};

} // namespace tarvik
