/*
 * Packs what one row draws into a value for QML, whose constant properties read the public fields
 * and signal no change.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One club of the clubs list down the side; `on` marks the shown one.
class DeskClubListRow {
    Q_GADGET
    QML_VALUE_TYPE(clubListRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(int online MEMBER online CONSTANT)
    Q_PROPERTY(bool on MEMBER on CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    // A default QColor is invalid, not black, until one is set.
    QColor color;
    QString logo;
    QString line;
    int online = 0;
    bool on = false;

    // Includes `on`, so moving the selection alters both rows concerned.
    bool operator==(const DeskClubListRow&) const = default;
};

} // namespace tarvik
