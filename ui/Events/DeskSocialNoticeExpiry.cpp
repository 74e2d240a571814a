/*
 * Keeps one running expiry for the current lists and text: a change of either goes through
 * restart(), which cancels the old one before it asks for another.
 */
#include "DeskSocialNoticeExpiry.h"

#include "events/store/DeskSocial.h"

namespace tarvik {

DeskSocialNoticeExpiry::DeskSocialNoticeExpiry(QObject* parent) : QObject(parent) {}

QObject* DeskSocialNoticeExpiry::social() const
{
    return lists.data();
}

void DeskSocialNoticeExpiry::setSocial(QObject* value)
{
    // An object of another type casts to null, and restart() then only cancels.
    DeskSocial* next = qobject_cast<DeskSocial*>(value);
    if (next == lists)
        return;
    lists = next;
    restart();
    emit socialChanged();
}

void DeskSocialNoticeExpiry::setText(const QString& value)
{
    if (value == shown)
        return;
    shown = value;
    restart();
    emit textChanged();
}

void DeskSocialNoticeExpiry::restart()
{
    expiry.cancel();
    if (lists && !shown.isEmpty())
        expiry = lists->expireNotice(shown.toStdString());
}

} // namespace tarvik
