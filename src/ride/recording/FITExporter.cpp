/*
 * Encodes a ride's records as a FIT activity file in memory and makes ride names fit for file
 * names. encode() checks the records, then writes messages in order through FITDataWriter: file
 * ID, timer events and records, laps, session and activity. The header is added last, since it
 * needs the size of the data, and checksums close the header and the file. The field lists and the
 * put calls are two halves of one layout: changing the order or size of one without the other
 * makes the file unreadable.
 */
#include "ride/recording/FITExporter.h"

#include "training/FitCrc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace tarvik {

namespace {

constexpr std::uint8_t enumType = 0x00, uint8Type = 0x02, sint16Type = 0x83, uint16Type = 0x84, sint32Type = 0x85,
                       uint32Type = 0x86, uint32zType = 0x8C;
constexpr double fitEpoch = 631065600.0;
constexpr std::uint32_t noUint32 = 0xFFFFFFFF;
// One below noUint32, so that a capped value is never taken for a missing one.
constexpr double maxUint32 = 4294967294.0;

// One entry of a definition message. The values written after message() must follow the list in
// order and size: eventFields is 1 + 1 + 4, so each event writes 6 bytes.
struct Field {
    std::uint8_t number;
    std::uint8_t size;
    std::uint8_t type;
};

const std::vector<Field> fileIdFields {{0, 1, enumType}, {1, 2, uint16Type}, {2, 2, uint16Type}, {3, 4, uint32zType}, {4, 4, uint32Type}};
const std::vector<Field> eventFields {{0, 1, enumType}, {1, 1, enumType}, {253, 4, uint32Type}};
const std::vector<Field> recordFields {{253, 4, uint32Type}, {3, 1, uint8Type}, {4, 1, uint8Type}, {6, 2, uint16Type}, {7, 2, uint16Type}, {30, 1, uint8Type}};
// Built from recordFields, which must stay defined above it because initialisation follows the
// order of definition. The 11 bytes of a plain record come first and 16 bytes of route data
// follow.
const std::vector<Field> positionedFields = [] {
    auto fields = recordFields;
    fields.insert(fields.end(), {{0, 4, sint32Type}, {1, 4, sint32Type}, {5, 4, uint32Type}, {2, 2, uint16Type}, {9, 2, sint16Type}});
    return fields;
}();
const std::vector<Field> lapFields {{253, 4, uint32Type}, {2, 4, uint32Type}, {7, 4, uint32Type}, {8, 4, uint32Type}};
const std::vector<Field> sessionFields {{253, 4, uint32Type}, {2, 4, uint32Type}, {7, 4, uint32Type}, {8, 4, uint32Type}, {5, 1, enumType}, {6, 1, enumType}, {25, 2, uint16Type}, {26, 2, uint16Type}, {9, 4, uint32Type}};
const std::vector<Field> activityFields {{253, 4, uint32Type}, {0, 4, uint32Type}, {1, 2, uint16Type}, {2, 1, enumType}};

// Seconds since the FIT epoch: Unix time 1700000000 gives 1068934400. Values are limited before
// the cast because converting an out-of-range double to an integer is undefined.
std::uint32_t fitTimestamp(Date date)
{
    double value = date.unixSeconds() - fitEpoch;
    if (!std::isfinite(value))
        return noUint32;
    if (value < 0)
        return 0;
    return static_cast<std::uint32_t>(std::round(std::min(value, maxUint32)));
}

std::uint32_t milliseconds(double seconds)
{
    double value = seconds * 1000.0;
    if (!std::isfinite(value))
        return noUint32;
    if (value < 0)
        return 0;
    return static_cast<std::uint32_t>(std::round(std::min(value, maxUint32)));
}

class FITDataWriter {
public:
    std::vector<std::uint8_t> bytes;

    // Starts a message, and the caller must append its values right away. The first use of a local
    // number writes the definition and then the data header; later uses write the header alone.
    // `fields` is ignored from then on, so a local number must keep the same list for the whole
    // file.
    void message(std::uint8_t local, std::uint16_t global, const std::vector<Field>& fields)
    {
        if (!defined.insert(local).second) {
            bytes.push_back(local);
            return;
        }
        bytes.push_back(static_cast<std::uint8_t>(0x40 | local));
        bytes.push_back(0);
        // Architecture 0 declares little-endian values, which is the byte order of put16 and
        // put32.
        bytes.push_back(0);
        put16(global);
        bytes.push_back(static_cast<std::uint8_t>(fields.size()));
        for (const auto& f : fields) bytes.insert(bytes.end(), {f.number, f.size, f.type});
        bytes.push_back(local);
    }

    void put8(std::uint8_t v) { bytes.push_back(v); }
    void put16(std::uint16_t v) { bytes.insert(bytes.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); }
    void put32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    void event(std::uint8_t eventType, Date at)
    {
        message(1, 21, eventFields);
        put8(0); // timer
        put8(eventType);
        put32(fitTimestamp(at));
    }

    void lap(Date timestamp, Date start, double elapsedSeconds, double timerSeconds)
    {
        message(3, 19, lapFields);
        put32(fitTimestamp(timestamp));
        put32(fitTimestamp(start));
        put32(milliseconds(elapsedSeconds));
        put32(milliseconds(timerSeconds));
    }

private:
    std::set<std::uint8_t> defined;
};

std::uint8_t heartRateByte(std::optional<int> bpm)
{
    return bpm ? static_cast<std::uint8_t>(std::clamp(*bpm, 0, 255)) : 0xFF;
}

// Limited to 254 because 255 means "no value".
std::uint8_t cadenceByte(std::optional<double> rpm)
{
    if (!rpm || !std::isfinite(*rpm))
        return 0xFF;
    return static_cast<std::uint8_t>(std::round(std::clamp(*rpm, 0.0, 254.0)));
}

// Converts km/h to mm/s: 36 km/h becomes 10000. Missing, non-finite and negative speeds become the
// invalid value.
std::uint16_t speedWord(std::optional<double> kph)
{
    if (!kph || !std::isfinite(*kph) || *kph < 0)
        return 0xFFFF;
    return static_cast<std::uint16_t>(std::round(std::min(*kph / 3.6 * 1000.0, 65534.0)));
}

std::uint16_t powerWord(std::optional<int> watts)
{
    if (!watts)
        return 0xFFFF;
    return static_cast<std::uint16_t>(std::clamp(*watts, 0, 65535));
}

// The input is the left share in half percent, but the byte holds the right share with the top bit
// set to say so. For 96, left is 48 and right is 52 (0x34), which gives 0xB4.
std::uint8_t balanceByte(std::optional<int> leftHalfPercent)
{
    if (!leftHalfPercent)
        return 0xFF;
    long left = std::lround(*leftHalfPercent * 0.5);
    long right = left <= 100 ? 100 - left : 0;
    return static_cast<std::uint8_t>(std::min(right, 255L) | 0x80);
}

// Maps 180 degrees to 2^31, so 45 degrees becomes 536870912.
std::int32_t semicircles(double degrees)
{
    double value = std::round(degrees * 2147483648.0 / 180.0);
    if (std::isnan(value))
        return std::numeric_limits<std::int32_t>::max(); // the field's invalid value
    return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

template<class T>
T clampedRound(double value, double low, double high, T invalid)
{
    // NaN passes through std::clamp unchanged and its cast would be undefined, so it is caught
    // first.
    if (std::isnan(value))
        return invalid;
    return static_cast<T>(std::round(std::clamp(value, low, high)));
}

} // namespace

std::optional<std::vector<std::uint8_t>> FITExporter::encode(const std::vector<RideRecord>& given,
                                                             std::optional<double> distanceKM)
{
    // Taken from the given records but used below as a position in the counted ones, so both
    // helpers have to number the records alike.
    auto go = goIndex(given);
    auto records = countedFromStart(given);
    if (records.empty())
        return std::nullopt;
    // A single record with an unusable time rejects the whole ride.
    for (const auto& r : records)
        if (!std::isfinite(r.timestamp.secondsSinceReferenceDate()) || !std::isfinite(r.elapsed) || r.elapsed < 0)
            return std::nullopt;

    // A record stands for the second that ends at its timestamp, so the ride begins one second
    // before the first. Ten records without a gap then last 10 s, not 9.
    Date start = records.front().timestamp.addingSeconds(-1);
    const RideRecord& last = records.back();
    FITDataWriter w;

    w.message(0, 0, fileIdFields);
    // File type 4 is an activity, and manufacturer 255 is the number set aside for development.
    w.put8(4);
    w.put16(255);
    w.put16(0);
    w.put32(0x5452564B); // "TRVK"
    w.put32(fitTimestamp(start));

    w.event(0, start);
    const RideRecord* previous = nullptr;
    for (const auto& r : records) {
        // A gap above 1.5 s is written as a pause. For records at 10 s and 15 s the timer stops at
        // 10 and starts again at 14, because the later record covers the second before it.
        if (previous && r.timestamp.secondsSince(previous->timestamp) > 1.5) {
            w.event(4, previous->timestamp);
            w.event(0, r.timestamp.addingSeconds(-1));
        }
        // Both layouts are FIT record messages under different local numbers. A ride can switch
        // between them at any row without defining either again.
        bool positioned = r.route.has_value();
        if (positioned)
            w.message(6, 20, positionedFields);
        else
            w.message(2, 20, recordFields);
        const auto& s = r.sample;
        w.put32(fitTimestamp(r.timestamp));
        w.put8(heartRateByte(s.heartRateBPM));
        w.put8(cadenceByte(s.cadenceRPM));
        w.put16(speedWord(s.speedKPH));
        w.put16(powerWord(s.powerWatts));
        w.put8(balanceByte(s.leftBalanceHalfPercent));
        if (positioned) {
            const auto& p = *r.route;
            w.put32(static_cast<std::uint32_t>(semicircles(p.lat)));
            w.put32(static_cast<std::uint32_t>(semicircles(p.lon)));
            // Distance is stored in centimetres, altitude in fifths of a metre above -500 m (100 m
            // becomes 3000) and grade in hundredths of a percent (0.05 becomes 500).
            w.put32(clampedRound<std::uint32_t>(p.distanceMeters * 100.0, 0.0, maxUint32, noUint32));
            w.put16(clampedRound<std::uint16_t>((p.elevationMeters + 500.0) * 5.0, 0.0, 65534.0, 0xFFFF));
            w.put16(static_cast<std::uint16_t>(clampedRound<std::int16_t>(p.grade * 10000.0, -32768.0, 32767.0, 0x7FFF)));
        }
        previous = &r;
    }
    w.event(4, last.timestamp);

    // Elapsed time includes pauses, while the record count serves as timer time at one second
    // each. Records at 1, 2, 3 and 8 s give 8 s elapsed and 4 s on the timer.
    double elapsed = std::max(last.timestamp.secondsSince(start), 0.0);
    auto count = static_cast<double>(records.size());
    int laps = 1;
    if (!go) {
        w.lap(last.timestamp, start, elapsed, count);
    } else {
        // Splits the ride just before the record at the go index. With go at 300, the first lap
        // has 300 s of timer time and the second has the rest; the two laps meet at goTime, so no
        // time is lost or counted twice.
        Date goTime = records[*go].timestamp.addingSeconds(-1);
        auto g = static_cast<double>(*go);
        w.lap(goTime, start, goTime.secondsSince(start), g);
        w.lap(last.timestamp, goTime, last.timestamp.secondsSince(goTime), count - g);
        laps = 2;
    }

    w.message(4, 18, sessionFields);
    w.put32(fitTimestamp(last.timestamp));
    w.put32(fitTimestamp(start));
    w.put32(milliseconds(elapsed));
    w.put32(milliseconds(count));
    w.put8(2);  // cycling
    w.put8(58); // virtual activity
    w.put16(0);
    w.put16(static_cast<std::uint16_t>(laps));
    // Kilometres become centimetres: 40 km is 4000000. An unknown or unusable distance is marked
    // invalid rather than written as zero.
    if (distanceKM && std::isfinite(*distanceKM) && *distanceKM >= 0)
        w.put32(static_cast<std::uint32_t>(std::round(std::min(*distanceKM * 100000.0, maxUint32))));
    else
        w.put32(noUint32);

    w.message(5, 34, activityFields);
    w.put32(fitTimestamp(last.timestamp));
    w.put32(milliseconds(count));
    w.put16(1);
    w.put8(0); // manual

    std::vector<std::uint8_t> file;
    file.reserve(w.bytes.size() + 16);
    // Counts the messages only, without the 14-byte header and the 2-byte checksum at the end.
    auto dataSize = static_cast<std::uint32_t>(w.bytes.size());
    file.insert(file.end(), {14, 0x20, 0x40, 0x06}); // 1600 = 0x0640
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(dataSize >> (8 * i)));
    file.insert(file.end(), {'.', 'F', 'I', 'T'});
    // Covers the 12 header bytes written so far. The second checksum covers the whole header,
    // including this one, and all messages, so it has to be computed last.
    std::uint16_t headerCRC = fitCRC(file);
    file.insert(file.end(), {static_cast<std::uint8_t>(headerCRC), static_cast<std::uint8_t>(headerCRC >> 8)});
    file.insert(file.end(), w.bytes.begin(), w.bytes.end());
    std::uint16_t crc = fitCRC(file);
    file.insert(file.end(), {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8)});
    return file;
}

// Leading and trailing underscores are trimmed too, so "Col d'Èze!" becomes "Col_d__ze".
std::string FITExporter::sanitizedName(const std::string& name)
{
    // Every scalar that is not one of the kept ASCII characters becomes one "_".
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte of a scalar already replaced
        bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        out += kept ? static_cast<char>(c) : '_';
    }
    auto first = out.find_first_not_of('_');
    // An empty name, or one with nothing left but underscores, still yields a usable file name.
    if (first == std::string::npos)
        return "ride";
    auto lastKept = out.find_last_not_of('_');
    return out.substr(first, lastKept - first + 1);
}

} // namespace tarvik
