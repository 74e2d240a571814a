#pragma once

#include "events/DeskSignUpRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The row of an event's sign-up button as QML reads it (see DeskSignUpRow): `press` is
// "signUp", "leave", "join" or empty for none.
class DeskSignUpButtonRow {
    Q_GADGET
    QML_VALUE_TYPE(signUpRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(QString press MEMBER press CONSTANT)
    Q_PROPERTY(QString tap MEMBER tap CONSTANT)

public:
    QString title;
    QString icon;
    QString kind;
    bool enabled = false;
    QString help;
    QString press;
    QString tap;

    bool operator==(const DeskSignUpButtonRow&) const = default;

    static DeskSignUpButtonRow of(const DeskSignUpRow& row)
    {
        return {QString::fromStdString(row.title), QString::fromStdString(row.icon), QString::fromStdString(row.kind), row.enabled,
                QString::fromStdString(row.help), QString::fromStdString(DeskSignUpRow::toString(row.press)), QString::fromStdString(row.tap)};
    }
};

} // namespace tarvik
