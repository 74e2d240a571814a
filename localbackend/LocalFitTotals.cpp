#include "localbackend/LocalFitTotals.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace tarvik::localbackend {

namespace {

// Seconds from 1970 to the FIT epoch, 1989-12-31 00:00 UTC.
constexpr qint64 fitEpoch = 631'065'600;
constexpr int sessionMessage = 18;
constexpr int recordMessage = 20;

struct Layout {
    int global = 0;
    bool bigEndian = false;
    std::vector<std::pair<int, int>> fields; // number, size
    int developerBytes = 0;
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

} // namespace

std::optional<Json> LocalFitTotals::read(const QByteArray& file)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    const auto size = static_cast<std::size_t>(file.size());
    if (size < 12 || bytes[0] < 12 || bytes[0] > size || file.mid(8, 4) != ".FIT")
        return std::nullopt;
    const std::size_t dataSize = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (std::size_t(bytes[7]) << 24);
    const std::size_t end = std::min(size, bytes[0] + dataSize);
    std::map<int, Layout> layouts;
    std::optional<Json> totals;
    Average power, cadence, heart;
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
            for (int i = 0; i < count; ++i, at += 3)
                layout.fields.push_back({bytes[at], bytes[at + 1]});
            if (header & 0x20) {
                if (at >= end)
                    break;
                const int developer = bytes[at++];
                if (at + 3 * std::size_t(developer) > end)
                    break;
                for (int i = 0; i < developer; ++i, at += 3)
                    layout.developerBytes += bytes[at + 1];
            }
            layouts[local] = std::move(layout);
            continue;
        }
        const auto found = layouts.find(local);
        if (found == layouts.end())
            break;
        const Layout& layout = found->second;
        std::map<int, std::uint32_t> fields;
        for (const auto& [number, width] : layout.fields) {
            if (at + std::size_t(width) > end)
                return totals;
            if (const auto v = value(bytes + at, width, layout.bigEndian))
                fields[number] = *v;
            at += std::size_t(width);
        }
        at += std::size_t(layout.developerBytes);
        const auto field = [&fields](int number) -> std::optional<std::uint32_t> {
            const auto it = fields.find(number);
            return it == fields.end() ? std::nullopt : std::optional(it->second);
        };
        if (layout.global == recordMessage) {
            if (const auto v = field(7))
                power.add(*v);
            if (const auto v = field(4))
                cadence.add(*v);
            if (const auto v = field(3))
                heart.add(*v);
        } else if (layout.global == sessionMessage) {
            Json session = Json::object();
            if (const auto v = field(2))
                session["startedAt"] = QDateTime::fromSecsSinceEpoch(fitEpoch + *v, QTimeZone::utc()).toString(Qt::ISODate).toStdString();
            if (const auto v = field(7))
                session["elapsedTimeS"] = static_cast<int64_t>(std::llround(*v / 1000.0));
            if (const auto v = field(8))
                session["movingTimeS"] = static_cast<int64_t>(std::llround(*v / 1000.0));
            if (const auto v = field(9))
                session["distanceM"] = *v / 100.0;
            totals = std::move(session);
        }
    }
    if (!totals)
        return std::nullopt;
    if (power.count > 0)
        (*totals)["avgPower"] = static_cast<int64_t>(std::llround(power.sum / power.count));
    if (cadence.count > 0)
        (*totals)["avgCadence"] = static_cast<int64_t>(std::llround(cadence.sum / cadence.count));
    if (heart.count > 0) {
        (*totals)["avgHr"] = static_cast<int64_t>(std::llround(heart.sum / heart.count));
        (*totals)["maxHr"] = static_cast<int64_t>(heart.highest);
    }
    return totals;
}

} // namespace tarvik::localbackend
