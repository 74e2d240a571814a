#pragma once

#include "AccountsLogic.h"
#include "RiderPINBox.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What a PIN field reads of the PIN entry or the PIN setup behind it: the digits typed so far,
// how many the PIN has, whether the last attempt was refused, each digit box, and the edit of
// the field's hidden text. A derived class names this base with its namespace, as with
// AccountsLogic.
class RiderPINInputLogic : public tarvik::AccountsLogic {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A PIN field is given the PIN entry or the PIN setup.")
    Q_PROPERTY(QString pin READ pin NOTIFY pinChanged)
    Q_PROPERTY(int length READ length CONSTANT)
    Q_PROPERTY(bool wrong READ wrong NOTIFY wrongChanged)

public:
    using AccountsLogic::AccountsLogic;

    QString pin() const { return typed; }
    virtual int length() const = 0;
    virtual bool wrong() const = 0;

    // A new value of the hidden field; returns what the field must show now.
    Q_INVOKABLE virtual QString edit(const QString& text) = 0;
    // Box `index` for a field with or without focus.
    Q_INVOKABLE virtual tarvik::RiderPINBox box(int index, bool focused) const = 0;

signals:
    void pinChanged();
    void wrongChanged();

protected:
    QString typed;
};

} // namespace tarvik
