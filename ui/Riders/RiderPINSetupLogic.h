#pragma once

#include "RiderPINInputLogic.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// Choosing or changing a rider's 4-digit PIN: four digits, the same four again, then the PIN goes
// to the rider accounts (which keep only a salted digest). A mismatch or a failed save starts
// over with the reason under the boxes.
class RiderPINSetupLogic : public tarvik::RiderPINInputLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString riderID READ riderID WRITE setRiderID NOTIFY riderChanged)
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString title READ title NOTIFY confirmingChanged)
    // The error, or a single space that keeps the line's height.
    Q_PROPERTY(QString message READ messageText NOTIFY messageChanged)

public:
    static constexpr const char* mismatchText = "The PINs didn't match. Start again.";

    explicit RiderPINSetupLogic(QObject* parent = nullptr);

    QString riderID() const { return id; }
    void setRiderID(const QString& value);
    int length() const override;
    // Told through `wrongChanged` with each `messageChanged`.
    bool wrong() const override { return message.has_value(); }
    bool confirming() const { return first.has_value(); }
    QString title() const;
    QString messageText() const { return message ? *message : QStringLiteral(" "); }

    QString edit(const QString& text) override;
    tarvik::RiderPINBox box(int index, bool focused) const override;
    // The picker's "Remove PIN" for this rider; "" or what went wrong.
    Q_INVOKABLE QString removePIN();

signals:
    void riderChanged();
    void confirmingChanged();
    void messageChanged();
    // Both entries agreed and the PIN is saved: the sheet closes.
    void saved();

private:
    void accountsReplaced() override {}
    void advance(const QString& entry);
    void startOver(const QString& reason);

    QString id;
    std::optional<QString> first;
    std::optional<QString> message;
};

} // namespace tarvik
