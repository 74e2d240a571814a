#pragma once

#include "foundation/Error.h"
#include "ride/courses/Route.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Turns a GPX file into a course of the shipped courses' shape: points about 10 m apart, smoothed
// elevation, grades, total climbing and a loop flag when the track ends where it starts. Files
// that would make a poor course are refused with a Problem the rider can read. No state.
class GPXRoute {
public:
    GPXRoute() = delete;

    // One position read from the file.
    struct Fix {
        double lat = 0;
        double lon = 0;
        std::optional<double> ele;

        bool operator==(const Fix&) const = default;
    };

    // Why a file was refused; description() is the text the rider sees.
    class Problem : public Error {
    public:
        enum class Kind { unreadable, noPoints, noElevation, tooShort, tooLong, tooLarge };

        explicit Problem(Kind kind) : problemKind(kind) {}
        Kind kind() const { return problemKind; }
        std::string description() const override;
        bool operator==(const Problem& other) const { return problemKind == other.problemKind; }

    private:
        Kind problemKind;
    };

    struct Parsed {
        std::vector<Fix> fixes;
        std::optional<std::string> name;
    };

    // What is read at all: larger files and files with more points are refused (tooLarge) before
    // and while parsing, so a huge or hostile file cannot take the memory or the time.
    static constexpr std::size_t maximumFileBytes = 64ull * 1024 * 1024;
    static constexpr std::size_t maximumPoints = 1'000'000;

    static constexpr double spacingTarget = 10;
    static constexpr int smoothingWindow = 11;
    static constexpr double duplicateMeters = 0.5;
    static constexpr double loopGapMeters = 30;
    static constexpr double shortestMeters = 500;
    static constexpr double longestMeters = 400000;
    static constexpr double lowestElevation = -500;
    static constexpr double highestElevation = 9000;
    static constexpr double gradeLimit = 0.25;
    // The mean Earth radius for track lengths (the corner model keeps its own 6371000 m).
    static constexpr double earthRadius = 6371008.8;

    // The track points of the file (over all tracks and segments), else its route points, and the
    // first non-blank track or route name, else the metadata name. Throws Problem unreadable for
    // bytes that are not XML, a root that is not "gpx", or any document type or entity declaration
    // (nothing is ever expanded or fetched), and Problem tooLarge for more than `maximumFileBytes`
    // bytes or `maximumPoints` points.
    static Parsed parse(std::string_view bytes);

    // Checks the positions and builds the course. Throws Problem noPoints, noElevation, tooShort
    // or tooLong.
    static Route route(const std::vector<Fix>& fixes, const std::string& id, const std::string& name);

    // The elevations completed: unusable values take the nearest usable one at the ends and are
    // interpolated by distance in between; all 0 when none is usable.
    static std::vector<double> fillElevation(const std::vector<std::optional<double>>& elevations,
                                             const std::vector<double>& along);

    // Resamples the parallel arrays (cumulative distance, latitude, longitude, elevation) to even
    // spacing, smooths the elevation over `smooth` points and derives grades and climbing.
    static Route build(const std::vector<double>& dist, const std::vector<double>& lat,
                       const std::vector<double>& lon, const std::vector<double>& alt, const std::string& id,
                       const std::string& name, bool loop, int smooth);

    // Great-circle distance in metres (haversine on the mean Earth radius).
    static double distance(double lat1, double lon1, double lat2, double lon2);
};

} // namespace tarvik
