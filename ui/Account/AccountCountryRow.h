#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One country of the country list: its code, its name in the display language and its flag.
class AccountCountryRow {
    Q_GADGET
    QML_VALUE_TYPE(accountCountryRow)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString flag MEMBER flag CONSTANT)

public:
    QString code;
    QString name;
    QString flag;

    bool operator==(const AccountCountryRow&) const = default;
};

} // namespace tarvik
