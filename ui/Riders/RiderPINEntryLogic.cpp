/*
 * Turns edits of the hidden field into PIN attempts and keeps the message line in step. An edit is
 * filtered, stored and, at full length, submitted within the same call; a refusal empties the
 * digits before `edit` returns, so the field is told to clear. The message is worked out last,
 * from the lockout and the refusal, and during a lockout it schedules its own next run.
 */
#include "RiderPINEntryLogic.h"

#include "app/RiderAccounts.h"
#include "app/RiderPINMessage.h"

#include <cmath>

namespace tarvik {

RiderPINEntryLogic::RiderPINEntryLogic(QObject* parent) : RiderPINInputLogic(parent) {}

void RiderPINEntryLogic::accountsReplaced()
{
    emit riderChanged();
    refreshMessage();
}

void RiderPINEntryLogic::setRiderID(const QString& value)
{
    if (value == id)
        return;
    id = value;
    emit riderChanged();
    refreshMessage();
}

QString RiderPINEntryLogic::displayName() const
{
    if (!riders)
        return {};
    const RiderProfile* row = riders->registry().rider(id.toStdString());
    return row ? QString::fromStdString(row->displayName()) : QString();
}

QString RiderPINEntryLogic::cleanDigits(const QString& text, int max)
{
    QString digits;
    // Whole code points, so a number outside the basic plane is tested as one character and not as
    // two surrogates.
    for (const char32_t c : text.toUcs4()) {
        if (digits.size() >= max)
            break;
        if (QChar::isNumber(c))
            digits += QString::fromUcs4(&c, 1);
    }
    return digits;
}

QString RiderPINEntryLogic::edit(const QString& text)
{
    setPin(cleanDigits(text, pinLength));
    return typed;
}

void RiderPINEntryLogic::setPin(const QString& value)
{
    if (value == typed)
        return;
    typed = value;
    emit pinChanged();
    // Cleared before the submit, so that a refusal there is the one that stays.
    if (!typed.isEmpty())
        setWrong(false);
    if (typed.size() == pinLength)
        submit();
    // Runs after the submit, so the message takes in the try just made.
    refreshMessage();
}

void RiderPINEntryLogic::setWrong(bool value)
{
    if (value == refused)
        return;
    refused = value;
    emit wrongChanged();
}

void RiderPINEntryLogic::submit()
{
    if (!riders)
        return;
    // Every refusal looks alike here: a wrong PIN, a lockout, a ride that blocks the switch.
    const bool opened = riders->select(id.toStdString(), typed.toStdString());
    if (opened)
        return;
    setWrong(true);
    typed.clear();
    emit pinChanged();
    emit attemptRefused();
}

void RiderPINEntryLogic::refreshMessage()
{
    QString text = QStringLiteral(" ");
    // Drops the pending run first: a refresh asked for from outside must not leave two countdowns
    // going.
    countdown.cancel();
    if (riders) {
        const auto lockout = riders->pinLockout(id.toStdString());
        if (const auto words = RiderPINMessage::text(lockout, refused))
            text = QString::fromStdString(*words);
        if (lockout && *lockout > 0) {
            // The seconds shown are rounded up: they change when the time left crosses a whole second.
            const double toNext = *lockout - std::floor(*lockout);
            // 19.5 s left waits 0.5 s; exactly 30 waits a full second, since a zero wait would run
            // again with the text unchanged.
            countdown = riders->scheduling().after(toNext > 1e-6 ? toNext : 1.0, [this] { refreshMessage(); });
        }
    }
    if (text == shown)
        return;
    shown = text;
    emit messageChanged();
}

RiderPINBox RiderPINEntryLogic::box(int index, bool focused) const
{
    return RiderPINBox::of(index, focused, static_cast<int>(typed.size()), refused);
}

void RiderPINEntryLogic::forgotPIN()
{
    if (riders)
        riders->forgotPIN(id.toStdString());
}

} // namespace tarvik
