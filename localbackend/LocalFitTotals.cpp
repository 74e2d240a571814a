#include "localbackend/LocalFitTotals.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tarvik::localbackend {

namespace {

// Seconds from 1970 to the FIT epoch, 1989-12-31 00:00 UTC.
constexpr qint64 fitEpoch = 631'065'600;
constexpr int sessionMessage = 18;
constexpr int recordMessage = 20;

// What a ride can be: a start from the FIT epoch up to 2100, a week at most (the longest ride a
// ride file holds), at most 150 km/h on average, and readings a rider can give.
constexpr qint64 latestStart = 4'102'444'800; // 2100-01-01 UTC
constexpr double longestSeconds = 7 * 86400;
constexpr double fastestMetresPerSecond = 150 / 3.6;
constexpr std::uint32_t mostWatts = 3000;
constexpr std::uint32_t mostRPM = 250;
constexpr std::uint32_t fewestBPM = 25;
constexpr std::uint32_t mostBPM = 250;

struct Layout {
    int global = 0;
    bool bigEndian = false;
    // Only fields with a width: one of none costs nothing, so a definition of 255 empty fields
    // cannot make each byte after it cost 255 steps.
    std::vector<std::pair<int, int>> fields; // number, size
    std::size_t width = 0;                   // bytes of the fields above and the developer fields
};

// A field's unsigned value; none for the FIT's "invalid" (all bits set) or an odd size.
std::optional<std::uint32_t> value(const std::uint8_t* at, int size, bool bigEndian)
{
    if (size != 1 && size != 2 && size != 4)
        return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= std::uint32_t(at[bigEndian ? size - 1 - i : i]) << (8 * i);
    const std::uint32_t invalid = size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
    if (v == invalid)
        return std::nullopt;
    return v;
}

struct Average {
    double sum = 0;
    int count = 0;
    std::uint32_t highest = 0;
    void add(std::uint32_t v)
    {
        sum += v;
        ++count;
        highest = std::max(highest, v);
    }
};

bool within(std::optional<std::uint32_t> v, std::uint32_t least, std::uint32_t most)
{
    return v && *v >= least && *v <= most;
}

} // namespace

std::optional<Json> LocalFitTotals::read(const QByteArray& file)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    const auto size = static_cast<std::size_t>(file.size());
    if (size < 12 || bytes[0] < 12 || bytes[0] > size || file.mid(8, 4) != ".FIT")
        return std::nullopt;
    const std::size_t dataSize = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (std::size_t(bytes[7]) << 24);
    const std::size_t end = std::min(size, bytes[0] + dataSize);
    // Each step below reads at least one byte of the file or one byte of a definition, so the
    // work is bounded by the file's size.
    std::array<std::optional<Layout>, 16> layouts;
    Average power, cadence, heart;
    std::vector<std::pair<int, std::uint32_t>> fields;
    std::vector<std::pair<int, std::uint32_t>> lastSession;
    bool hasSession = false;
    for (std::size_t at = bytes[0]; at < end;) {
        const std::uint8_t header = bytes[at++];
        int local = header & 0x0F;
        if (header & 0x80) {
            // A compressed timestamp header: a data message of local types 0 to 3.
            local = (header >> 5) & 0x03;
        } else if (header & 0x40) {
            if (at + 5 > end)
                break;
            Layout layout;
            layout.bigEndian = bytes[at + 1] == 1;
            layout.global = layout.bigEndian ? (bytes[at + 2] << 8 | bytes[at + 3]) : (bytes[at + 2] | bytes[at + 3] << 8);
            const int count = bytes[at + 4];
            at += 5;
            if (at + 3 * std::size_t(count) > end)
                break;
            for (int i = 0; i < count; ++i, at += 3) {
                if (bytes[at + 1] == 0)
                    continue;
                layout.fields.push_back({bytes[at], bytes[at + 1]});
                layout.width += bytes[at + 1];
            }
            if (header & 0x20) {
                if (at >= end)
                    break;
                const int developer = bytes[at++];
                if (at + 3 * std::size_t(developer) > end)
                    break;
                for (int i = 0; i < developer; ++i, at += 3)
                    layout.width += bytes[at + 1];
            }
            layouts[static_cast<std::size_t>(local)] = std::move(layout);
            continue;
        }
        const auto& found = layouts[static_cast<std::size_t>(local)];
        if (!found)
            break;
        const Layout& layout = *found;
        if (at + layout.width > end)
            break;
        fields.clear();
        std::size_t field = at;
        for (const auto& [number, width] : layout.fields) {
            if (const auto v = value(bytes + field, width, layout.bigEndian))
                fields.emplace_back(number, *v);
            field += std::size_t(width);
        }
        at += layout.width;
        const auto get = [&fields](int number) -> std::optional<std::uint32_t> {
            for (const auto& [n, v] : fields)
                if (n == number)
                    return v;
            return std::nullopt;
        };
        if (layout.global == recordMessage) {
            if (const auto v = get(7); within(v, 0, mostWatts))
                power.add(*v);
            if (const auto v = get(4); within(v, 0, mostRPM))
                cadence.add(*v);
            if (const auto v = get(3); within(v, fewestBPM, mostBPM))
                heart.add(*v);
        } else if (layout.global == sessionMessage) {
            // Only the last session counts: its fields are kept as read (the capacity of the
            // earlier ones reused), and turned into totals once, after the file.
            lastSession = fields;
            hasSession = true;
        }
    }
    if (!hasSession)
        return std::nullopt;
    const auto get = [&lastSession](int number) -> std::optional<std::uint32_t> {
        for (const auto& [n, v] : lastSession)
            if (n == number)
                return v;
        return std::nullopt;
    };
    std::optional<Json> totals = Json::object();
    if (const auto v = get(2); v && fitEpoch + *v < latestStart)
        (*totals)["startedAt"] = QDateTime::fromSecsSinceEpoch(fitEpoch + *v, QTimeZone::utc()).toString(Qt::ISODate).toStdString();
    std::optional<double> elapsed;
    if (const auto v = get(7); v && *v / 1000.0 <= longestSeconds) {
        elapsed = *v / 1000.0;
        (*totals)["elapsedTimeS"] = static_cast<int64_t>(std::llround(*elapsed));
    }
    if (const auto v = get(8); v && *v / 1000.0 <= elapsed.value_or(longestSeconds))
        (*totals)["movingTimeS"] = static_cast<int64_t>(std::llround(*v / 1000.0));
    if (const auto v = get(9); v && *v / 100.0 <= elapsed.value_or(longestSeconds) * fastestMetresPerSecond)
        (*totals)["distanceM"] = *v / 100.0;
    // The session's own averages, where the file gives them: a device that records a sample only
    // when a value changes leaves the mean of its records beside the ride.
    const auto sessionHeart = within(get(16), fewestBPM, mostBPM) ? get(16) : std::nullopt;
    const auto sessionMaxHeart = within(get(17), fewestBPM, mostBPM) ? get(17) : std::nullopt;
    const auto sessionCadence = within(get(18), 0, mostRPM) ? get(18) : std::nullopt;
    const auto sessionPower = within(get(20), 0, mostWatts) ? get(20) : std::nullopt;
    const auto mean = [](const Average& a) { return static_cast<int64_t>(std::llround(a.sum / a.count)); };
    if (sessionPower)
        (*totals)["avgPower"] = static_cast<int64_t>(*sessionPower);
    else if (power.count > 0)
        (*totals)["avgPower"] = mean(power);
    if (sessionCadence)
        (*totals)["avgCadence"] = static_cast<int64_t>(*sessionCadence);
    else if (cadence.count > 0)
        (*totals)["avgCadence"] = mean(cadence);
    if (sessionHeart)
        (*totals)["avgHr"] = static_cast<int64_t>(*sessionHeart);
    else if (heart.count > 0)
        (*totals)["avgHr"] = mean(heart);
    if (sessionMaxHeart)
        (*totals)["maxHr"] = static_cast<int64_t>(*sessionMaxHeart);
    else if (heart.count > 0)
        (*totals)["maxHr"] = static_cast<int64_t>(heart.highest);
    return totals;
}

} // namespace tarvik::localbackend
