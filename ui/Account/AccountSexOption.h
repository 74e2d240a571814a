#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One choice of the sex picker: the stored raw value ("male", ...) and its title.
class AccountSexOption {
    Q_GADGET
    QML_VALUE_TYPE(accountSexOption)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString value;
    QString title;

    bool operator==(const AccountSexOption&) const = default;
};

} // namespace tarvik
