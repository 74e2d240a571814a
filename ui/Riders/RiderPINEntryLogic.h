#pragma once

#include "RiderPINInputLogic.h"

#include "foundation/ScheduledWork.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RiderAccounts;

// The four-digit PIN entry of one rider: what was typed (numbers only, at most four), whether
// the last attempt was refused, the message line and the box borders. The fourth digit submits
// at once; the accounts check the PIN, count wrong tries and lock out. The PIN is never kept
// beyond this object.
class RiderPINEntryLogic : public tarvik::RiderPINInputLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString riderID READ riderID WRITE setRiderID NOTIFY riderChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY riderChanged)
    // The lockout text, else the wrong-PIN text, else a single space that keeps the line's height.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    static constexpr int pinLength = 4;

    explicit RiderPINEntryLogic(QObject* parent = nullptr);

    QString riderID() const { return id; }
    void setRiderID(const QString& value);
    QString displayName() const;
    int length() const override { return pinLength; }
    bool wrong() const override { return refused; }
    QString message() const { return shown; }

    // Only the characters that are numbers, in their order, at most the first `max`.
    static QString cleanDigits(const QString& text, int max);

    // A new value of the hidden field; returns what the field must show now.
    QString edit(const QString& text) override;
    // Box `index` for a field with or without focus.
    tarvik::RiderPINBox box(int index, bool focused) const override;
    Q_INVOKABLE void forgotPIN();
    // Works the message line out again for the time now; while locked out it does so again by
    // itself whenever the whole seconds left change.
    Q_INVOKABLE void refreshMessage();

signals:
    void riderChanged();
    void messageChanged();
    // The attempt was refused; the field takes the focus back.
    void attemptRefused();

private:
    void accountsReplaced() override;
    void setPin(const QString& value);
    void setWrong(bool value);
    void submit();

    QString id;
    bool refused = false;
    QString shown = QStringLiteral(" ");
    ScheduledWork countdown;
};

} // namespace tarvik
