/*
 * Turns course distances, which leap when the rider is moved, into answers about the ride. One
 * walk compares each course distance with the one before it to find the jumps: `lineIndex` keeps
 * the last, `goIndex` searches on from there, and the two distance functions gather the size of
 * every jump in an offset they subtract. Nothing is kept between calls, and the caller's records
 * stay unchanged.
 */
#include "ride/engine/RideRecord.h"

namespace tarvik {
namespace {

// Walks the course samples of the records in order and tells which of them are jumps.
class JumpWalk {
public:
    // True when `distance` is a jump from the course sample seen before; remembers it.
    bool isJump(double distance)
    {
        const bool jump = previous && (distance < *previous || distance - *previous > 100.0);
        // Remembered after a jump too, so the next distance is measured from the new place: in 0,
        // 300, 310 only 300 is a jump.
        previous = distance;
        return jump;
    }
    std::optional<double> previousDistance() const { return previous; }

private:
    std::optional<double> previous;
};

double startOffset(const std::vector<RideRecord>& records)
{
    // Needs at least one record; both callers return early on an empty list.
    const RideRecord& first = records.front();
    if (!first.route || !first.sample.speedKPH)
        return 0.0;
    // Dividing km/h by 3.6 gives the metres of one second: 100 m at 36 km/h puts the start at 90
    // m.
    const double offset = first.route->distanceMeters - *first.sample.speedKPH / 3.6;
    return offset >= 0.0 ? offset : 0.0; // NaN too
}

} // namespace

std::size_t lineIndex(const std::vector<RideRecord>& records)
{
    std::size_t line = 0;
    JumpWalk walk;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].route && walk.isJump(records[i].route->distanceMeters))
            line = i;
    return line;
}

std::optional<std::size_t> goIndex(const std::vector<RideRecord>& records)
{
    const std::size_t line = lineIndex(records);
    if (line == 0 || !records[line].route)
        return std::nullopt;
    const double lineDistance = records[line].route->distanceMeters;
    for (std::size_t i = line; i < records.size(); ++i)
        if (records[i].route && records[i].route->distanceMeters > lineDistance)
            return i;
    return std::nullopt;
}

std::vector<RideRecord> countedFromStart(const std::vector<RideRecord>& records)
{
    if (records.empty())
        return {};
    std::vector<RideRecord> result = records;
    double offset = startOffset(records);
    JumpWalk walk;
    for (RideRecord& record : result) {
        if (!record.route)
            continue;
        const double distance = record.route->distanceMeters;
        // Must be read before `isJump`, which overwrites it; a jump implies that it holds a value.
        const std::optional<double> previous = walk.previousDistance();
        // The offset takes up the size of the jump: for 500, 510, 0, 3 without a speed it goes
        // from 0 to -510, so the last two become 510 and 513.
        if (walk.isJump(distance))
            offset += distance - *previous;
        record.route->distanceMeters = distance - offset;
    }
    return result;
}

std::optional<double> riddenMeters(const std::vector<RideRecord>& records)
{
    if (records.empty() || !records.back().route)
        return std::nullopt;
    // The same walk as countedFromStart without copying the records.
    double offset = startOffset(records);
    JumpWalk walk;
    for (const RideRecord& record : records) {
        if (!record.route)
            continue;
        const double distance = record.route->distanceMeters;
        const std::optional<double> previous = walk.previousDistance();
        if (walk.isJump(distance))
            offset += distance - *previous;
    }
    return records.back().route->distanceMeters - offset;
}

} // namespace tarvik
