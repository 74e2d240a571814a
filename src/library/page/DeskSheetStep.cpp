/*
 * Turns a workout's block rows into the plain values the sheet's list shows, with seconds written
 * as clock texts and a repeat's sub-steps copied under it.
 */
#include "library/page/DeskSheetStep.h"

#include "library/desk/DeskBlockRow.h"
#include "ride/analysis/RideClockTime.h"

namespace tarvik {

QList<DeskSheetStep> DeskSheetStep::of(const std::vector<DeskBlockRow>& rows)
{
    auto q = [](const std::string& text) { return QString::fromStdString(text); };
    QList<DeskSheetStep> list;
    for (const DeskBlockRow& row : rows) {
        QList<DeskSheetStepChild> children;
        // A 60-second child without a zone becomes "1:00" with zone -1.
        for (const DeskStepChild& child : row.children)
            children.append({child.id, q(rideClockTime(child.duration)), q(child.target), child.zone.value_or(-1)});
        list.append({row.id, q(row.title), q(row.detail), q(rideClockTime(row.duration)), row.zone.value_or(-1), row.count,
                     children});
    }
    return list;
}

} // namespace tarvik
