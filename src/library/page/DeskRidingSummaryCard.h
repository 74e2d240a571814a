#pragma once

#include "library/page/DeskRidingSummaryBar.h"

#include <QList>
#include <QString>

namespace tarvik {

struct RidingSummary;

// The riding summary card of the library's Today row as ready texts: the time ridden in the
// period, its change on the period before, the bars of its days or months and the stats line.
struct DeskRidingSummaryCard {
    QString time;
    QString timeLabel;
    bool showsChange = false;
    bool changeUp = false;
    QString change;
    QString changeHelp;
    QList<DeskRidingSummaryBar> bars;
    QString barsLabel;
    QString detail;

    // `partial`: the account's rides could not be loaded, so the figures hold this computer's
    // rides alone; the change says so rather than pass for the whole.
    static DeskRidingSummaryCard of(const RidingSummary& riding, bool partial = false);

    bool operator==(const DeskRidingSummaryCard&) const = default;
};

} // namespace tarvik
