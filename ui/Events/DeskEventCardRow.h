#pragma once

#include "DeskEventHostBadgeRow.h"
#include "DeskSignUpButtonRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// An event's card on a shelf of the events page (see DeskEventCardFace): `hostKind` is "rider",
// "club" or "service", `liveTone` "live", "pen" or "going"; `day` names the day over the
// first card of each day of a dated shelf, and `dayEnds` marks the last card of a day.
class DeskEventCardRow {
    Q_GADGET
    QML_VALUE_TYPE(eventCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString course MEMBER course CONSTANT)
    Q_PROPERTY(QString host MEMBER host CONSTANT)
    Q_PROPERTY(QString hostInitials MEMBER hostInitials CONSTANT)
    Q_PROPERTY(QString hostKind MEMBER hostKind CONSTANT)
    Q_PROPERTY(QString live MEMBER live CONSTANT)
    Q_PROPERTY(QString liveTone MEMBER liveTone CONSTANT)
    Q_PROPERTY(QString audience MEMBER audience CONSTANT)
    Q_PROPERTY(bool special MEMBER special CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(QString reasonIcon MEMBER reasonIcon CONSTANT)
    Q_PROPERTY(QString routeID MEMBER routeID CONSTANT)
    Q_PROPERTY(tarvik::DeskEventHostBadgeRow hostBadge MEMBER hostBadge CONSTANT)
    Q_PROPERTY(QString zwo MEMBER zwo CONSTANT)
    Q_PROPERTY(tarvik::DeskSignUpButtonRow action MEMBER action CONSTANT)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(bool dayEnds MEMBER dayEnds CONSTANT)

public:
    QString id;
    QString title;
    QString kind;
    QString tone;
    QString eyebrow;
    QString course;
    QString host;
    QString hostInitials;
    QString hostKind;
    QString live;
    QString liveTone;
    QString audience;
    bool special = false;
    QString reason;
    QString reasonIcon;
    QString routeID;
    DeskEventHostBadgeRow hostBadge;
    QString zwo;
    DeskSignUpButtonRow action;
    QString day;
    bool dayEnds = false;

    bool operator==(const DeskEventCardRow&) const = default;
};

} // namespace tarvik
