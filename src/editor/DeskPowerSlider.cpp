/*
 * Converts between a power fraction of FTP, a place on a track that spans 0 to 2, and the digits
 * of two text fields. knobX and valueAt use the same scale in opposite directions, so the knob
 * lands where the pointer was, to within whole-percent rounding. The commit functions first
 * compare the text with what percentText or wattsText shows, then filter and parse it.
 */
#include "editor/DeskPowerSlider.h"

#include "editor/DeskEditorPlot.h"
#include "training/PowerTarget.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik::DeskPowerSlider {

namespace {

double twoDecimals(double value)
{
    return std::round(value * 100) / 100;
}

std::optional<double> decimal(const std::string& kept)
{
    if (kept.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    // from_chars accepts a numeric prefix; comparing `end` rejects "1.2.3" instead of reading it
    // as 1.2.
    if (error != std::errc() || end != kept.data() + kept.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

double target(int zone, int ftp, const TrainingZoneSet& zones)
{
    const double f = std::max(ftp, 1);
    const std::vector<int>& b = zones.upperBounds;
    if (b.empty() || zone < 0 || zone >= static_cast<int>(b.size()))
        return 0;
    // Bounds are inclusive, so a zone starts one watt above the previous bound: with bounds 110
    // and 150 at FTP 200, zone 1 gives 0.5 * (111 + 150) = 130.5 W, or 0.65.
    const double watts = zone == 0 ? 0.9 * b[0] : 0.5 * (b[static_cast<std::size_t>(zone) - 1] + 1 + b[static_cast<std::size_t>(zone)]);
    return std::clamp(twoDecimals(watts / f), 0.0, 2.0);
}

std::vector<double> cuts(int ftp, const TrainingZoneSet& zones)
{
    const double f = std::max(ftp, 1);
    std::vector<double> out {0};
    for (const int b : zones.upperBounds) {
        // The half watt puts the cut between one zone's last whole watt and the next zone's first:
        // a bound of 150 at FTP 200 cuts at 0.7525.
        const double cut = (b + 0.5) / f;
        if (cut < 2)
            out.push_back(cut);
    }
    out.push_back(2);
    return out;
}

double valueAt(double x, double width)
{
    const double fraction = std::clamp(width <= 1 ? x : x / width, 0.0, 1.0);
    return std::clamp(twoDecimals(fraction * 2), 0.0, 2.0);
}

double knobX(double value, double width)
{
    return width * std::clamp(value, 0.0, 2.0) / 2;
}

double segmentWidth(const std::vector<double>& list, int index, double width)
{
    if (index < 0 || index + 1 >= static_cast<int>(list.size()))
        return 0;
    return std::max(width * (list[static_cast<std::size_t>(index) + 1] - list[static_cast<std::size_t>(index)]) / 2 - 1, 0.0);
}

std::string percentText(double value)
{
    return std::to_string(static_cast<long long>(std::round(value * 100)));
}

std::string wattsText(double value, int ftp)
{
    return std::to_string(PowerTarget::watts(value, ftp));
}

std::optional<double> commitPercent(const std::string& text, double current)
{
    // Without this check, committing an untouched field would turn 0.875, shown as 88, into 0.88.
    if (text == percentText(current))
        return std::nullopt;
    std::string kept;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '.')
            kept += c;
    const auto number = decimal(kept);
    if (!number)
        return std::nullopt;
    return std::clamp(twoDecimals(*number / 100), 0.0, 2.0);
}

std::optional<double> commitWatts(const std::string& text, double current, int ftp)
{
    if (text == wattsText(current, ftp))
        return std::nullopt;
    std::string kept;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            kept += c;
    const auto number = decimal(kept);
    if (!number || ftp <= 0)
        return std::nullopt;
    // Not rounded to whole percent, so 151 W at FTP 200 gives 0.755.
    return std::clamp(*number / ftp, 0.0, 2.0);
}

int zone(double value, int ftp, const TrainingZoneSet& zones)
{
    return DeskEditorPlot::zoneIndex(value * ftp, zones);
}

} // namespace tarvik::DeskPowerSlider
