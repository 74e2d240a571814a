#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// An action of a member's popover: `action` is "makeAdmin", "removeAdmin",
// "transferOwnership", "remove" or "leave".
class DeskClubMemberAction {
    Q_GADGET
    QML_VALUE_TYPE(clubMemberAction)
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool destructive MEMBER destructive CONSTANT)

public:
    QString action;
    QString title;
    QString icon;
    bool destructive = false;

    bool operator==(const DeskClubMemberAction&) const = default;
};

} // namespace tarvik
