/*
 * Turns a computed riding summary into the texts and bars the card shows. The figures come from
 * the totals and the previous period, and each bucket becomes one bar with its own tip.
 */
#include "library/page/DeskRidingSummaryCard.h"

#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "foundation/StringTable.h"
#include "library/desk/DeskSummaryText.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/RidingSummary.h"

#include <QDateTime>
#include <QLocale>

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

DeskRidingSummaryCard DeskRidingSummaryCard::of(const RidingSummary& riding, bool partial)
{
    DeskRidingSummaryCard card;
    card.time = text(totalTimeLabel(riding.totals.duration));
    card.timeLabel = text(localizedText("Riding time %@", rideTimeLabel(riding.totals.duration)));
    // One ride in either period is enough for a comparison; with none in both the change stays
    // hidden.
    card.showsChange = riding.totals.rides + riding.previous.rides >= 1;
    // An equal time counts as up, since a difference of 0 passes.
    card.changeUp = riding.totals.duration - riding.previous.duration >= 0;
    card.change = text(DeskSummaryText::changeLine(riding.totals.duration - riding.previous.duration, riding.period));
    card.changeHelp = text(DeskSummaryText::changeHelp(riding.period));
    // Runs after both texts are set because it wraps the one and extends the other.
    if (partial) {
        card.change = text(localizedText("Partial: %@", card.change.toStdString()));
        card.changeHelp += text(localizedText(", from the rides on this computer only: your tarvik history couldn't be loaded."));
    }
    const auto heights = DeskSummaryText::barHeights(riding.buckets);
    for (std::size_t i = 0; i < riding.buckets.size(); ++i) {
        const auto& bucket = riding.buckets[i];
        // The bucket's start is read as a date in the computer's local time zone.
        const QDate date = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(bucket.start.unixSeconds())).date();
        const QLocale locale = AppLocale::display();
        QString tip = riding.period == RidingSummary::Period::year
                          ? locale.standaloneMonthName(date.month())
                          : LocaleDates::text(date, LocaleDates::Style::weekdayDayMonth, locale);
        // A bucket without a duration keeps the bare date as its tip, while a duration of 0 adds
        // "no ride".
        if (bucket.duration) {
            tip += QStringLiteral(" \u00B7 ") +
                   (*bucket.duration > 0 ? text(rideTimeLabel(*bucket.duration)) : text(localizedText("no ride")));
        }
        // Heights are matched to buckets by position; a missing height becomes -1, which keeps it
        // apart from a real 0.
        card.bars.append({heights[i] ? *heights[i] : -1.0, bucket.isCurrent, tip});
    }
    card.barsLabel = text(DeskSummaryText::barsLabel(riding.period));
    card.detail = text(DeskSummaryText::statsLine(riding.totals));
    return card;
}

} // namespace tarvik
