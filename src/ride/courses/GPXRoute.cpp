/*
 * Turns GPX bytes into an evenly spaced course in two separate steps. parse() feeds the bytes to
 * expat, whose callbacks fill a Reader with points and names, and hands back the raw positions.
 * route() then filters them, drops repeats, measures the distance along the way, fills missing
 * elevations and decides whether the track is a loop, and build() resamples, smooths and grades
 * the result. Refusals leave parse() and route() as a thrown Problem, while fillElevation() and
 * build() work with whatever arrays they get.
 */
#include "ride/courses/GPXRoute.h"

#include "training/UnicodeText.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace tarvik {

// The limits are written out in these texts, so a change to the length, size or point constants of
// the class needs a change here too.
std::string GPXRoute::Problem::description() const
{
    switch (problemKind) {
    case Kind::unreadable:
        return "This file isn't a GPX we can read.";
    case Kind::noPoints:
        return "This GPX has no route in it.";
    case Kind::noElevation:
        return "This GPX has no elevation, so there are no hills to ride. Export it again with elevation "
               "(Strava, Komoot and RideWithGPS can).";
    case Kind::tooShort:
        return "This route is under 500 m. Pick a longer one.";
    case Kind::tooLong:
        return "This route is over 400 km. Pick a shorter one.";
    case Kind::tooLarge:
        return "This GPX is too large to read. Pick a file under 64 MB with fewer than 1,000,000 points.";
    }
    return "This file isn't a GPX we can read.";
}

namespace {

// Marks a latitude or longitude that is absent or not a number. parse() still returns such a
// point; route() drops it by its finite check.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Cuts off a namespace prefix, so "gpx:trkpt" and "trkpt" are treated alike. The namespace itself
// is not compared.
std::string_view localName(std::string_view name)
{
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

double number(std::string_view text)
{
    const auto value = parseDouble(text);
    return value ? *value : notANumber;
}

// The state of one parse: the reader events collect the points and names as they come, so a
// long track never becomes a document tree.
struct Reader {
    std::vector<GPXRoute::Fix> track;
    std::vector<GPXRoute::Fix> routePoints;
    std::optional<std::string> trackName;
    std::optional<std::string> metadataName;
    bool sawGPX = false;
    // Local names of the open elements, root first. end() looks at the last two to tell a track's
    // name from a waypoint's.
    std::vector<std::string> path;
    // Set between the start and end of a track or route point, so an elevation elsewhere, such as
    // in a waypoint, is ignored.
    std::optional<GPXRoute::Fix> point;
    // The characters since the latest start tag. They are appended, because expat may deliver one
    // run of text in several pieces.
    std::string text;
    bool refused = false;
    bool tooLarge = false;
    XML_Parser parser = nullptr;

    void start(const char* fullName, const char** attributes)
    {
        const std::string_view name = localName(fullName);
        // The path is empty just for the root element, so a "gpx" nested inside another root does
        // not count.
        if (path.empty())
            sawGPX = name == "gpx";
        path.emplace_back(name);
        text.clear();
        if (name == "trkpt" || name == "rtept") {
            GPXRoute::Fix fix {notANumber, notANumber, std::nullopt};
            for (const char** a = attributes; a[0] != nullptr; a += 2) {
                const std::string_view key = a[0];
                if (key == "lat")
                    fix.lat = number(a[1]);
                else if (key == "lon")
                    fix.lon = number(a[1]);
            }
            point = fix;
        }
    }

    void end()
    {
        if (path.empty())
            return;
        // This is a reference into `path`, so the pop has to stay at the end of the method, after
        // the last use of the name.
        const std::string& name = path.back();
        const std::string_view parent = path.size() >= 2 ? std::string_view(path[path.size() - 2]) : std::string_view();
        if (name == "ele") {
            if (point) {
                const auto value = parseDouble(trimWhitespaceAndNewlines(text));
                // Text that is not a number leaves the point without an elevation instead of
                // refusing the file; route() later judges how many are missing.
                point->ele = value ? std::optional<double>(*value) : std::nullopt;
            }
        } else if (name == "trkpt" || name == "rtept") {
            if (point)
                (name == "trkpt" ? track : routePoints).push_back(*point);
            point.reset();
            // Counts track and route points together, with or without a usable position. Exactly
            // 1,000,000 pass; the next one stops the parser.
            if (track.size() + routePoints.size() > GPXRoute::maximumPoints) {
                tooLarge = true;
                refuse();
            }
        } else if (name == "name") {
            if (parent == "trk" || parent == "rte") {
                // Tracks and routes share this slot, and the first name in document order takes it
                // even if it is blank. A blank one makes parse() fall back to the metadata name,
                // not to a second track's name.
                if (!trackName)
                    trackName = text;
            } else if (parent == "metadata") {
                metadataName = text;
            }
        }
        path.pop_back();
    }

    // Ends the parse early. Expat may still deliver some callbacks after a stop, so the flag keeps
    // a second stop from being requested. XML_FALSE makes the stop final, and XML_Parse() then
    // returns an error status.
    void refuse()
    {
        if (refused)
            return;
        refused = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

Reader& readerOf(void* userData)
{
    return *static_cast<Reader*>(userData);
}

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// Gives nothing for a missing name and for one of whitespace alone, so that the caller's fallback
// treats both in the same way.
std::optional<std::string> trimmedName(const std::optional<std::string>& name)
{
    if (!name)
        return std::nullopt;
    const std::string_view trimmed = trimWhitespaceAndNewlines(*name);
    if (trimmed.empty())
        return std::nullopt;
    return std::string(trimmed);
}

// The limits themselves are usable: 9000 m counts as an elevation, 9000.5 m as a missing one.
bool usable(const std::optional<double>& elevation)
{
    return elevation && *elevation >= GPXRoute::lowestElevation && *elevation <= GPXRoute::highestElevation;
}

// Rounding through the reciprocal keeps 0.1-steps exact in the way a person reads them
// (12.3, not 12.300000000000001).
double roundedPlaces(double value, double scale)
{
    return std::round(value * scale) / scale;
}

} // namespace

GPXRoute::Parsed GPXRoute::parse(std::string_view bytes)
{
    // XML_Parse() takes the length as an int, so the size limit has to fit one for the cast below
    // to keep its value.
    static_assert(maximumFileBytes <= static_cast<std::size_t>(INT_MAX));
    if (bytes.size() > maximumFileBytes)
        throw Problem(Problem::Kind::tooLarge);
    // The declared encoding is honoured (UTF-8, UTF-16, ISO-8859-1, US-ASCII); others are refused.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw Problem(Problem::Kind::unreadable);
    Reader reader;
    reader.parser = parser.get();

    // The callbacks reach the reader through this address, so it must stay alive and in place
    // until XML_Parse() returns.
    XML_SetUserData(parser.get(), &reader);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(
        parser.get(),
        [](void* userData, const XML_Char* name, const XML_Char** attributes) {
            readerOf(userData).start(name, attributes);
        },
        [](void* userData, const XML_Char*) { readerOf(userData).end(); });
    // Character data and CDATA sections both arrive here as UTF-8.
    XML_SetCharacterDataHandler(parser.get(), [](void* userData, const XML_Char* data, int length) {
        readerOf(userData).text.append(data, static_cast<std::size_t>(length));
    });
    // Any document type or entity declaration is refused: nothing is expanded (no billion laughs)
    // and nothing is fetched (no external entities).
    XML_SetStartDoctypeDeclHandler(parser.get(), [](void* userData, const XML_Char*, const XML_Char*,
                                                    const XML_Char*, int) { readerOf(userData).refuse(); });
    XML_SetEntityDeclHandler(parser.get(), [](void* userData, const XML_Char*, int, const XML_Char*, int,
                                              const XML_Char*, const XML_Char*, const XML_Char*,
                                              const XML_Char*) { readerOf(userData).refuse(); });
    // Returning the error status makes expat fail the whole parse rather than skip the reference.
    XML_SetExternalEntityRefHandler(parser.get(), [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) -> int {
        return XML_STATUS_ERROR;
    });

    // The bytes are passed as one final chunk, so an empty input or an unclosed element is an
    // error here and not a wait for more data.
    const XML_Status status = XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    // Tested first, because too many points also set `refused`, which the next check would report
    // as unreadable.
    if (reader.tooLarge)
        throw Problem(Problem::Kind::tooLarge);
    if (status != XML_STATUS_OK || reader.refused || !reader.sawGPX)
        throw Problem(Problem::Kind::unreadable);

    Parsed parsed;
    // A single track point is enough to set all route points aside.
    parsed.fixes = !reader.track.empty() ? std::move(reader.track) : std::move(reader.routePoints);
    parsed.name = trimmedName(reader.trackName);
    if (!parsed.name)
        parsed.name = trimmedName(reader.metadataName);
    return parsed;
}

double GPXRoute::distance(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double radians = std::numbers::pi / 180;
    const double phi1 = lat1 * radians;
    const double phi2 = lat2 * radians;
    const double dPhi = phi2 - phi1;
    const double dLambda = (lon2 - lon1) * radians;
    const double sinPhi = std::sin(dPhi / 2);
    const double sinLambda = std::sin(dLambda / 2);
    const double h = sinPhi * sinPhi + std::cos(phi1) * std::cos(phi2) * sinLambda * sinLambda;
    // Rounding can push the root slightly above 1 for points on opposite sides of the globe, where
    // asin would give NaN; the minimum prevents that.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

Route GPXRoute::route(const std::vector<Fix>& fixes, const std::string& id, const std::string& name)
{
    std::vector<Fix> kept;
    kept.reserve(fixes.size());
    for (const Fix& fix : fixes) {
        // Out-of-range positions are dropped one by one; the file is refused just when fewer than
        // two remain.
        if (std::isfinite(fix.lat) && std::abs(fix.lat) <= 90 && std::isfinite(fix.lon) && std::abs(fix.lon) <= 180)
            kept.push_back(fix);
    }
    if (kept.size() < 2)
        throw Problem(Problem::Kind::noPoints);

    const auto missing = std::count_if(kept.begin(), kept.end(), [](const Fix& fix) { return !usable(fix.ele); });
    // Exactly a fifth may be missing: 2 of 10 pass, 3 of 10 are refused. The count is taken before
    // repeats are dropped, so a long pause weighs in it with all its points.
    if (static_cast<double>(missing) > 0.2 * static_cast<double>(kept.size()))
        throw Problem(Problem::Kind::noElevation);

    // A paused recorder repeats its position; those repeats would make zero-length segments.
    std::vector<Fix> distinct;
    distinct.reserve(kept.size());
    for (const Fix& fix : kept) {
        // Each position is compared with the last one kept, not with its direct predecessor. A
        // slow drift in 0.2 m steps therefore still adds a point, once it is 0.6 m away.
        if (distinct.empty() ||
            distance(distinct.back().lat, distinct.back().lon, fix.lat, fix.lon) > duplicateMeters)
            distinct.push_back(fix);
    }
    if (distinct.size() < 2)
        throw Problem(Problem::Kind::noPoints);

    std::vector<double> dist;
    std::vector<double> lat;
    std::vector<double> lon;
    std::vector<std::optional<double>> raw;
    dist.reserve(distinct.size() + 1);
    lat.reserve(distinct.size() + 1);
    lon.reserve(distinct.size() + 1);
    raw.reserve(distinct.size());
    double along = 0;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0)
            along += distance(distinct[i - 1].lat, distinct[i - 1].lon, distinct[i].lat, distinct[i].lon);
        dist.push_back(along);
        lat.push_back(distinct[i].lat);
        lon.push_back(distinct[i].lon);
        raw.push_back(distinct[i].ele);
    }
    // Must run before the closing point is added below, while elevations and distances still match
    // index by index.
    std::vector<double> alt = fillElevation(raw, dist);

    const Fix& first = distinct.front();
    const Fix& last = distinct.back();
    const double gap = distance(first.lat, first.lon, last.lat, last.lon);
    // Adds the start again as the last point, so the lap includes the missing stretch: 1188 m
    // recorded with a 12 m gap become 1200 m. At 0.5 m or less the ends count as the same place
    // and no tiny segment is added.
    if (gap > duplicateMeters && gap < loopGapMeters) {
        dist.push_back(dist.back() + gap);
        lat.push_back(first.lat);
        lon.push_back(first.lon);
        // Repeats the end's elevation, not the start's. build() then sees the whole mismatch and
        // spreads it over the lap; the start's value would squeeze it into the short closing
        // segment.
        alt.push_back(alt.back());
    }
    const bool loop = gap < loopGapMeters;

    const double total = dist.back();
    // Written as a negation so that a NaN length is refused as well.
    if (!(total >= shortestMeters))
        throw Problem(Problem::Kind::tooShort);
    if (total > longestMeters)
        throw Problem(Problem::Kind::tooLong);
    return build(dist, lat, lon, alt, id, name, loop, smoothingWindow);
}

std::vector<double> GPXRoute::fillElevation(const std::vector<std::optional<double>>& elevations,
                                            const std::vector<double>& along)
{
    const std::size_t count = elevations.size();
    std::vector<double> filled(count, 0.0);
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < count; ++i) {
        if (!usable(elevations[i]))
            continue;
        filled[i] = *elevations[i];
        if (!previous) {
            // Nothing usable came before, so the first usable elevation is carried back to the
            // start.
            for (std::size_t k = 0; k < i; ++k)
                filled[k] = filled[i];
        } else {
            const std::size_t a = *previous;
            const double from = filled[a];
            const double span = i < along.size() && a < along.size() ? along[i] - along[a] : 0;
            for (std::size_t k = a + 1; k < i; ++k) {
                // With 10 m at distance 10 and 40 m at distance 40, the point at distance 20 gets
                // weight 1/3 and so 20 m. A span of zero gives weight 0, which repeats the earlier
                // elevation.
                const double weight = span != 0 && k < along.size() ? (along[k] - along[a]) / span : 0;
                filled[k] = from + (filled[i] - from) * weight;
            }
        }
        previous = i;
    }
    if (previous) {
        for (std::size_t k = *previous + 1; k < count; ++k)
            filled[k] = filled[*previous];
    }
    return filled;
}

// Expects `dist` to start at 0 and never decrease. Arrays of unequal length are read up to the
// shortest, and without any input the course has its id, name and loop flag but no points.
Route GPXRoute::build(const std::vector<double>& dist, const std::vector<double>& lat, const std::vector<double>& lon,
                      const std::vector<double>& alt, const std::string& id, const std::string& name, bool loop,
                      int smooth)
{
    Route route;
    route.id = id;
    route.name = name;
    route.loop = loop;
    const std::size_t inputs = std::min({dist.size(), lat.size(), lon.size(), alt.size()});
    if (inputs == 0)
        return route;

    const double total = dist[inputs - 1];
    // The spacing is stretched to fit whole segments: 1234 m give 123 segments of about 10.033 m,
    // hence 124 points. At least one segment is kept, so the division below cannot be by zero.
    const double segments = std::max(1.0, std::round(total / spacingTarget));
    // Beyond this the course would not fit in memory anyway; route() never hands such lengths.
    const auto count = static_cast<std::size_t>(std::min(segments, 1.0e8));
    const double spacing = total / static_cast<double>(count);

    std::vector<double> resLat(count + 1);
    std::vector<double> resLon(count + 1);
    std::vector<double> resEle(count + 1);
    std::size_t segment = 0;
    const std::size_t lastSegment = inputs >= 2 ? inputs - 2 : 0;
    for (std::size_t k = 0; k <= count; ++k) {
        const double target = static_cast<double>(k) * spacing;
        // Targets grow with k, so the search continues from the previous segment instead of
        // starting over. It stops at the last segment, which keeps `segment + 1` inside the
        // arrays.
        while (segment < lastSegment && target > dist[segment + 1])
            ++segment;
        if (inputs < 2) {
            resLat[k] = lat[0];
            resLon[k] = lon[0];
            resEle[k] = alt[0];
            continue;
        }
        const double segmentLength = dist[segment + 1] - dist[segment];
        // The clamp holds the last target on the final point when rounding puts it a little
        // beyond; a zero-length segment takes its start.
        const double weight =
            segmentLength > 0 ? std::clamp((target - dist[segment]) / segmentLength, 0.0, 1.0) : 0.0;
        resLat[k] = lat[segment] + (lat[segment + 1] - lat[segment]) * weight;
        resLon[k] = lon[segment] + (lon[segment + 1] - lon[segment]) * weight;
        resEle[k] = alt[segment] + (alt[segment + 1] - alt[segment]) * weight;
    }

    const long n = static_cast<long>(count);
    if (loop) {
        // Spread the recorded end's mismatch over the lap so the lap closes on itself.
        const double mismatch = resEle[count] - resEle[0];
        // The start stays as it is and the end loses the full amount: with a 6 m mismatch, the
        // point halfway round is lowered by 3 m.
        for (std::size_t k = 0; k <= count; ++k)
            resEle[k] -= mismatch * static_cast<double>(k) / static_cast<double>(n);
        // When the ends were too close for a closing point they still differ slightly, so the
        // start's position is copied.
        resLat[count] = resLat[0];
        resLon[count] = resLon[0];
    }

    // Points taken on each side: 11 gives 5, a window of 11. An even 10 also gives 11, and 0 or
    // less leaves the elevation unsmoothed.
    const long half = std::max(0, smooth) / 2;
    std::vector<double> smoothed(count + 1);
    for (long k = 0; k <= n; ++k) {
        double sum = 0;
        for (long j = k - half; j <= k + half; ++j) {
            // On a loop point n is point 0 again, so indices wrap modulo n; adding n turns the
            // negative remainder positive, as -5 becomes 115 for n = 120. On an open course the
            // clamp repeats the end elevations.
            const long i = loop ? ((j % n) + n) % n : std::clamp(j, 0L, n);
            sum += resEle[static_cast<std::size_t>(i)];
        }
        smoothed[static_cast<std::size_t>(k)] = sum / static_cast<double>(2 * half + 1);
    }
    if (loop)
        smoothed[count] = smoothed[0];

    std::vector<double> grades(count + 1);
    for (long k = 0; k <= n; ++k) {
        long a = 0;
        long b = 0;
        double run = 0;
        if (loop) {
            a = (((k - 1) % n) + n) % n;
            b = (k + 1) % n;
            run = 2 * spacing;
        } else {
            // An end of an open course has one neighbour, so its grade is taken over one spacing
            // instead of two.
            a = std::max(k - 1, 0L);
            b = std::min(k + 1, n);
            run = static_cast<double>(b) * spacing - static_cast<double>(a) * spacing;
        }
        const double rise = smoothed[static_cast<std::size_t>(b)] - smoothed[static_cast<std::size_t>(a)];
        const double grade = run > 0 ? rise / run : 0;
        grades[static_cast<std::size_t>(k)] = std::clamp(grade, -gradeLimit, gradeLimit);
    }

    // Summed from the unrounded elevations, so the centimetre rounding of the points below does
    // not add up along the course.
    double climbing = 0;
    for (std::size_t k = 1; k <= count; ++k)
        climbing += std::max(0.0, smoothed[k] - smoothed[k - 1]);

    route.points.reserve(count + 1);
    for (std::size_t k = 0; k <= count; ++k) {
        // Distances come from the unrounded spacing; multiplying the rounded one would let the
        // last point drift from the course length.
        route.points.push_back({roundedPlaces(static_cast<double>(k) * spacing, 10), roundedPlaces(resLat[k], 1e6),
                                roundedPlaces(resLon[k], 1e6), roundedPlaces(smoothed[k], 100),
                                roundedPlaces(grades[k], 1e4)});
    }
    route.lengthMeters = roundedPlaces(total, 10);
    route.spacingMeters = roundedPlaces(spacing, 1000);
    route.elevationGainMeters = roundedPlaces(climbing, 10);
    return route;
}

} // namespace tarvik
