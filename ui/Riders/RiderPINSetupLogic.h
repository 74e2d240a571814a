#pragma once

#include "AccountsLogic.h"
#include "RiderPINBox.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// Choosing or changing a rider's 4-digit PIN: four digits, the same four again, then the PIN goes
// to the rider accounts (which keep only a salted digest). A mismatch or a failed save starts
// over with the reason under the boxes.
class RiderPINSetupLogic : public tarvik::AccountsLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString riderID READ riderID WRITE setRiderID NOTIFY riderChanged)
    Q_PROPERTY(QString pin READ pin NOTIFY pinChanged)
    Q_PROPERTY(int length READ length CONSTANT)
    Q_PROPERTY(bool wrong READ wrong NOTIFY messageChanged)
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString title READ title NOTIFY confirmingChanged)
    // The error, or a single space that keeps the line's height.
    Q_PROPERTY(QString message READ messageText NOTIFY messageChanged)

public:
    static constexpr const char* mismatchText = "The PINs didn't match. Start again.";

    explicit RiderPINSetupLogic(QObject* parent = nullptr);

    QString riderID() const { return id; }
    void setRiderID(const QString& value);
    QString pin() const { return typed; }
    int length() const;
    bool wrong() const { return message.has_value(); }
    bool confirming() const { return first.has_value(); }
    QString title() const;
    QString messageText() const { return message ? *message : QStringLiteral(" "); }

    Q_INVOKABLE QString edit(const QString& text);
    Q_INVOKABLE tarvik::RiderPINBox box(int index, bool focused) const;
    // The picker's "Remove PIN" for this rider; "" or what went wrong.
    Q_INVOKABLE QString removePIN();

signals:
    void riderChanged();
    void pinChanged();
    void confirmingChanged();
    void messageChanged();
    // Both entries agreed and the PIN is saved: the sheet closes.
    void saved();

private:
    void accountsReplaced() override {}
    void advance(const QString& entry);
    void startOver(const QString& reason);

    QString id;
    QString typed;
    std::optional<QString> first;
    std::optional<QString> message;
};

} // namespace tarvik
