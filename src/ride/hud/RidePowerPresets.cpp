/*
 * Reads, edits and prices a list of FTP percentages kept as comma-separated text. The edits share
 * one path: percents parses the text, the list is changed and raw writes it back, so a successful
 * edit of unreadable text replaces it with a changed standard five. offered then turns parsed
 * percentages into watts and zones for one FTP.
 */
#include "ride/hud/RidePowerPresets.h"

#include "foundation/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tarvik {
namespace {

const std::vector<int> standardFive {50, 65, 85, 100, 115};

// from_chars takes no plus sign, so one is stripped first. The whole piece must be consumed: " 65"
// with its space, "3.0" and a number too big for 64 bits all give nothing.
std::optional<std::int64_t> integer(std::string_view piece)
{
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '+')
        return std::nullopt;
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (ec != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return n;
}

} // namespace

// Empty or unreadable pieces are dropped singly, but one number outside 1 to 500, or a ninth
// number, rejects the whole list: "50,x,70" gives 50 and 70, while "50,501" gives the standard
// five.
std::vector<int> RidePowerPresets::percents(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    std::size_t from = 0;
    // After a trailing comma `from` equals the size; substr allows that and yields an empty piece,
    // which is skipped.
    while (from <= text.size()) {
        const auto comma = text.find(',', from);
        const auto piece = text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        if (!piece.empty())
            if (auto n = integer(piece))
                numbers.push_back(*n);
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    if (numbers.empty() || numbers.size() > 8 || std::ranges::any_of(numbers, [](auto n) { return n < 1 || n > 500; }))
        return standardFive;
    return {numbers.begin(), numbers.end()};
}

std::string RidePowerPresets::raw(const std::vector<int>& percents)
{
    std::string out;
    for (std::size_t i = 0; i < percents.size(); ++i)
        out += (i ? "," : "") + std::to_string(percents[i]);
    return out;
}

std::string RidePowerPresets::setting(int percent, int slot, std::string_view text)
{
    auto list = percents(text);
    if (slot < 0 || slot >= static_cast<int>(list.size()) || percent < 1 || percent > 500)
        return std::string(text);
    list[slot] = percent;
    return raw(list);
}

std::string RidePowerPresets::adding(std::string_view text)
{
    auto list = percents(text);
    if (list.size() >= 8)
        return std::string(text);
    // percents never returns an empty list, so back() has an element to read.
    list.push_back(std::min(list.back() + 10, 500));
    return raw(list);
}

std::string RidePowerPresets::removing(int slot, std::string_view text)
{
    auto list = percents(text);
    // The last preset stays, because an empty text would read back as the standard five.
    if (list.size() < 2 || slot < 0 || slot >= static_cast<int>(list.size()))
        return std::string(text);
    list.erase(list.begin() + slot);
    return raw(list);
}

std::string RidePowerPresets::saveLabel(int target) { return formatText("Save %lld W here", static_cast<long long>(target)); }

std::string RidePowerPresets::saving(int watts, int slot, int ftp, std::string_view text)
{
    if (ftp < 1)
        return std::string(text);
    // 230 W at FTP 250 is 92 %. Clamping before the cast keeps the value within int and inside the
    // range that setting accepts.
    const int percent = static_cast<int>(std::clamp<long long>(std::llround(watts * 100.0 / ftp), 1, 500));
    return setting(percent, slot, text);
}

std::vector<RidePowerPreset> RidePowerPreset::offered(const std::vector<int>& percents, int ftp, const TrainingZoneSet& zones)
{
    const double f = ftp < 1 ? 1 : ftp;
    const auto bounds = zones.boundaries();
    std::vector<RidePowerPreset> out;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        // Rounds to the nearest 5 W: 65 % of 250 is 162.5, or 32.5 steps, which rounds to 33 and
        // gives 165 W.
        int watts = static_cast<int>(5 * std::llround(f * percents[i] / 100.0 / 5.0));
        watts = std::clamp(watts, 50, 1000);
        // The zone is taken from the rounded and clamped watts. If no boundary lies above them,
        // this starting value, the top zone, stands.
        int zone = static_cast<int>(zones.upperBounds.size());
        for (std::size_t b = 0; b < bounds.size(); ++b)
            if (bounds[b] > watts) {
                zone = static_cast<int>(b);
                break;
            }
        out.push_back({static_cast<int>(i), percents[i], watts, zone, false});
    }
    return out;
}

} // namespace tarvik
