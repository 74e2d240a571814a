#pragma once

#include "DeskClubMemberLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The members tab: the members, and the join requests a manager answers.
class DeskClubMembersTab {
    Q_GADGET
    QML_VALUE_TYPE(clubMembersTab)
    Q_PROPERTY(QList<tarvik::DeskClubMemberLine> members MEMBER members CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubMemberLine> requests MEMBER requests CONSTANT)

public:
    QList<DeskClubMemberLine> members;
    QList<DeskClubMemberLine> requests;

    bool operator==(const DeskClubMembersTab&) const = default;
};

} // namespace tarvik
