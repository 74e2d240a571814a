/*
 * Gathers into one QML value the texts, flags and lists an event sheet shows, nesting the host
 * badge, the workout card, the rule chips and the rider rows. It computes nothing itself: whoever
 * builds it fills the members, and QML reads them through CONSTANT properties, so a change is
 * delivered by replacing the whole card.
 */
#pragma once

#include "DeskEventHostBadgeRow.h"
#include "DeskEventRiderRow.h"
#include "DeskEventRuleChip.h"
#include "DeskEventWorkoutCard.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The open event's sheet (see DeskEventSheetTexts): `found` false for a ride that is gone or a
// link that could not be opened, with the gone card's texts; no id while no sheet is open.
class DeskEventSheetCard {
    // Property types from this namespace are written with tarvik:: even inside it, because moc
    // records the type name as spelled and the meta-type lookup needs the qualified name.
    Q_GADGET
    QML_VALUE_TYPE(eventSheet)
    Q_PROPERTY(bool found MEMBER found CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString goneTitle MEMBER goneTitle CONSTANT)
    Q_PROPERTY(QString goneMessage MEMBER goneMessage CONSTANT)
    Q_PROPERTY(tarvik::DeskEventHostBadgeRow hostBadge MEMBER hostBadge CONSTANT)
    Q_PROPERTY(tarvik::DeskEventWorkoutCard workout MEMBER workout CONSTANT)
    Q_PROPERTY(QString linkReach MEMBER linkReach CONSTANT)
    Q_PROPERTY(bool canManage MEMBER canManage CONSTANT)
    Q_PROPERTY(QString cancelMessage MEMBER cancelMessage CONSTANT)
    Q_PROPERTY(bool copied MEMBER copied CONSTANT)
    Q_PROPERTY(QString courseName MEMBER courseName CONSTANT)
    Q_PROPERTY(QString distanceLabel MEMBER distanceLabel CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(bool special MEMBER special CONSTANT)
    Q_PROPERTY(bool going MEMBER going CONSTANT)
    Q_PROPERTY(QString routeID MEMBER routeID CONSTANT)
    Q_PROPERTY(QString lengthAndRepeat MEMBER lengthAndRepeat CONSTANT)
    Q_PROPERTY(QString about MEMBER about CONSTANT)
    Q_PROPERTY(QString aboutRich MEMBER aboutRich CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEventRuleChip> rules MEMBER rules CONSTANT)
    Q_PROPERTY(QString host MEMBER host CONSTANT)
    Q_PROPERTY(bool hostIsClub MEMBER hostIsClub CONSTANT)
    Q_PROPERTY(QString hostInitials MEMBER hostInitials CONSTANT)
    Q_PROPERTY(QString goingLine MEMBER goingLine CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEventRiderRow> riders MEMBER riders CONSTANT)
    Q_PROPERTY(int ridersTotal MEMBER ridersTotal CONSTANT)
    Q_PROPERTY(QString more MEMBER more CONSTANT)
    Q_PROPERTY(QString nobody MEMBER nobody CONSTANT)
    Q_PROPERTY(QString course MEMBER course CONSTANT)

public:
    // A default-built card has this false and an empty `id` too, so `found` alone does not tell a
    // closed sheet from a gone ride. The bool and int members need their initializers: unlike
    // QString and QList they would otherwise start indeterminate.
    bool found = false;
    QString id;
    QString goneTitle;
    QString goneMessage;
    DeskEventHostBadgeRow hostBadge;
    DeskEventWorkoutCard workout;
    QString linkReach;
    bool canManage = false;
    QString cancelMessage;
    bool copied = false;
    QString courseName;
    QString distanceLabel;
    QString title;
    QString kind;
    QString tone;
    bool special = false;
    bool going = false;
    QString routeID;
    QString lengthAndRepeat;
    QString about;
    QString aboutRich;
    QList<DeskEventRuleChip> rules;
    QString host;
    bool hostIsClub = false;
    QString hostInitials;
    QString goingLine;
    QList<DeskEventRiderRow> riders;
    // Stored apart from `riders`; this type does not tie it to the list's size, so the builder
    // sets both.
    int ridersTotal = 0;
    QString more;
    QString nobody;
    QString course;

    // Compares nested rows and both lists too, element by element, so the same riders in another
    // order make two cards unequal. Each member type needs its own operator==, or this one is
    // deleted.
    bool operator==(const DeskEventSheetCard&) const = default;
};

} // namespace tarvik
