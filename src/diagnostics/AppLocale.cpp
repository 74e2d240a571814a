/*
 * Chooses the locale for display, where a pinned one wins over the system's, and shortens its time
 * patterns.
 */
#include "diagnostics/AppLocale.h"

#include <QRegularExpression>

namespace tarvik {

QLocale AppLocale::display()
{
    return pinned ? *pinned : QLocale::system();
}

QString AppLocale::shortDateTimeFormat(const QLocale& locale)
{
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    // The separator goes with the seconds: "HH:mm:ss" becomes "HH:mm".
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return format;
}

QString AppLocale::shortTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return format;
}

} // namespace tarvik
