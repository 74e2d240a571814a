#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One rider level under the FTP field: its title and the FTP it stands for at the rider's weight.
class AccountLevelRow {
    Q_GADGET
    QML_VALUE_TYPE(accountLevelRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int watts MEMBER watts CONSTANT)

public:
    QString title;
    int watts = 0;

    bool operator==(const AccountLevelRow&) const = default;
};

} // namespace tarvik
