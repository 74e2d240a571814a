#pragma once

#include "ride/courses/CourseInfo.h"
#include "ride/courses/Route.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The courses that ship with the app, and the one entry point that loads any course by id,
// shipped or the rider's own. No state; callable from any thread.
class RouteCatalog {
public:
    RouteCatalog() = delete;

    // The default course of a ride.
    static constexpr const char* defaultRouteID = "ec-slovenia-2026-mozjanca";

    // The shipped courses in catalogue order, built anew on each call.
    static std::vector<CourseInfo> courses();
    static std::vector<std::string> bundledIDs();
    static std::set<std::string, std::less<>> rideableIDs();
    // Whether a course may be chosen for a ride, given the rideable catalogue ids: one of them, or
    // a rider course ("gpx-…"). The one rule for every list of courses to ride.
    static bool isRideable(std::string_view id, const std::set<std::string, std::less<>>& rideable);
    static std::optional<CourseInfo> info(std::string_view id);

    // The catalogue name; else the rider course's name; else "Your course" for a rider course id;
    // else the id.
    static std::string displayName(std::string_view id);
    // The catalogue subtitle; else "Your course, from GPX" for a rider course id; else "".
    static std::string subtitle(std::string_view id);
    // The local name of a course name shared by another rider (matched against file names);
    // anything else unchanged.
    static std::string courseName(std::string_view shared);

    // The folder the shipped course files are read from: the "Routes" folder inside it first, then
    // its top level. The app's resource folder, fixed on first use.
    static const std::filesystem::path& routeResources();

    // One course by id. Rider course ids ("gpx-…") are read from the rider course store and the
    // resource folder is not used. Throws RouteError::missing(id) when there is no file, JsonError
    // for a file that does not decode, MessageError when the file cannot be read.
    static Route load(std::string_view id, const std::filesystem::path& resources = routeResources());
    // Every shipped course that loads, in catalogue order; failures are left out silently.
    static std::vector<Route> loadAll(const std::filesystem::path& resources = routeResources());
    // The shipped courses that may be ridden.
    static std::vector<Route> loadRideable(const std::filesystem::path& resources = routeResources());
};

} // namespace tarvik
