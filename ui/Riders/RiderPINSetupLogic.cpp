/*
 * Takes a new PIN twice through one field and hands it to the accounts once both entries match.
 * Whether `first` holds a value is the step: empty while choosing, set while confirming. `edit`
 * calls `advance` at full length, which either stores the first entry or compares the second and
 * saves it; a failure goes through `startOver`, back to the first step.
 */
#include "RiderPINSetupLogic.h"

#include "RiderPINEntryLogic.h"

#include "app/RiderAccounts.h"
#include "app/RiderAccountsLog.h"

namespace tarvik {

RiderPINSetupLogic::RiderPINSetupLogic(QObject* parent) : RiderPINInputLogic(parent)
{
    connect(this, &RiderPINSetupLogic::messageChanged, this, &RiderPINInputLogic::wrongChanged);
}

void RiderPINSetupLogic::setRiderID(const QString& value)
{
    if (id == value)
        return;
    id = value;
    emit riderChanged();
}

int RiderPINSetupLogic::length() const
{
    return RiderPINEntryLogic::pinLength;
}

QString RiderPINSetupLogic::title() const
{
    return first ? QStringLiteral("Enter it again") : QStringLiteral("Choose a %1-digit PIN").arg(length());
}

QString RiderPINSetupLogic::edit(const QString& text)
{
    const QString next = RiderPINEntryLogic::cleanDigits(text, length());
    if (next != typed) {
        typed = next;
        emit pinChanged();
        // The reason outlives the emptied field and goes with the first new digit.
        if (!typed.isEmpty() && message) {
            message.reset();
            emit messageChanged();
        }
        if (typed.size() == length())
            advance(typed);
    }
    // Read after `advance`, which may have emptied it; the field then clears too.
    return typed;
}

RiderPINBox RiderPINSetupLogic::box(int index, bool focused) const
{
    return RiderPINBox::of(index, focused, static_cast<int>(typed.size()), wrong());
}

QString RiderPINSetupLogic::removePIN()
{
    if (!riders)
        return QStringLiteral("This device's riders could not be read. Rider changes won’t be saved until they can be read again.");
    // Qt does not support exceptions passing through its meta-calls, so a failure goes back to QML
    // as text.
    try {
        riders->removePIN(id.toStdString());
    } catch (const std::exception& error) {
        return QString::fromStdString(describeError(error));
    }
    return {};
}

void RiderPINSetupLogic::startOver(const QString& reason)
{
    message = reason;
    emit messageChanged();
    if (first) {
        first.reset();
        emit confirmingChanged();
    }
    typed.clear();
    emit pinChanged();
}

void RiderPINSetupLogic::advance(const QString& entry)
{
    if (!first) {
        // `entry` refers to `typed` itself, so it has to be copied before `typed` is cleared.
        first = entry;
        typed.clear();
        emit confirmingChanged();
        emit pinChanged();
        return;
    }
    if (entry != *first) {
        startOver(QString::fromUtf8(mismatchText));
        return;
    }
    if (!riders) {
        startOver(QStringLiteral("This device's riders could not be read. Rider changes won’t be saved until they can be read again."));
        return;
    }
    try {
        riders->setPIN(entry.toStdString(), id.toStdString());
    } catch (const std::exception& error) {
        startOver(QString::fromStdString(describeError(error)));
        return;
    }
    emit saved();
}

} // namespace tarvik
