#include "stubs/events/DeskHostDraft.h"

#include <QDateTime>
#include <QUuid>

#include <cmath>

namespace tarvik {

Date DeskHostDraft::defaultStart(Date now)
{
    const Date earliest = now.addingSeconds(7200);
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(earliest.unixSeconds() * 1000)));
    QDateTime candidate(from.date(), QTime(19, 0));
    // After the earliest moment, not at it.
    for (int day = 0; day < 3 && candidate <= from; ++day)
        candidate = QDateTime(from.date().addDays(day + 1), QTime(19, 0));
    if (!candidate.isValid() || candidate <= from)
        return earliest;
    return Date::fromUnix(static_cast<double>(candidate.toSecsSinceEpoch()));
}

DeskHostDraft DeskHostDraft::newRide(Date now)
{
    DeskHostDraft draft;
    draft.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    draft.start = defaultStart(now);
    return draft;
}

} // namespace tarvik
