/*
 * Hands one rider's ready-made texts to QML as a value: properties read the members directly and
 * are CONSTANT, without change signals, so new data arrives as a new row, and equality compares
 * the members one by one.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A rider going, on the sheet's people tab.
class DeskEventRiderRow {
    Q_GADGET
    QML_VALUE_TYPE(eventRiderRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString power MEMBER power CONSTANT)
    Q_PROPERTY(QString powerHelp MEMBER powerHelp CONSTANT)
    Q_PROPERTY(QString flag MEMBER flag CONSTANT)
    Q_PROPERTY(QString country MEMBER country CONSTANT)

public:
    QString name;
    QString initials;
    QString power;
    QString powerHelp;
    QString flag;
    QString country;

    bool operator==(const DeskEventRiderRow&) const = default;
};

} // namespace tarvik
