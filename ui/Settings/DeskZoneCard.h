#pragma once

#include "DeskZoneRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The card of one zone kind: its title, the reference it is set at, whether the rider set it, the
// unit, the reset help, the note of the automatic set and its zones. Empty without a zone store.
class DeskZoneCard {
    Q_GADGET
    QML_VALUE_TYPE(deskZoneCard)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString reference MEMBER reference CONSTANT)
    Q_PROPERTY(bool custom MEMBER custom CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString resetHelp MEMBER resetHelp CONSTANT)
    Q_PROPERTY(QString autoNote MEMBER autoNote CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskZoneRow> zones MEMBER zones CONSTANT)

public:
    QString title;
    QString reference;
    bool custom = false;
    QString unit;
    QString resetHelp;
    QString autoNote;
    QList<DeskZoneRow> zones;

    bool operator==(const DeskZoneCard&) const = default;
};

} // namespace tarvik
