#pragma once

#include "ride/analysis/RidingSummary.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The texts of the library's riding summary card.
namespace DeskSummaryText {
// "+1h 05m vs last week", "−40m vs last month".
std::string changeLine(double change, RidingSummary::Period period);
// "Riding time against the same days of last week", … "same part of last year".
std::string changeHelp(RidingSummary::Period period);
// "Riding time per day", or per month for a year.
std::string barsLabel(RidingSummary::Period period);
// "3 rides · 13 km · 120 TSS": distance and stress rounded, 0 when not finite.
std::string statsLine(const RidingSummary::Totals& totals);
// The bar heights of the buckets in a 26 pt row: none after the current bucket, 0 for a
// bucket without riding, else at least 4.
std::vector<std::optional<double>> barHeights(const std::vector<RidingSummary::Bucket>& buckets, double rowHeight = 26);
} // namespace DeskSummaryText

} // namespace tarvik
