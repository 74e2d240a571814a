/*
 * Holds the fixed table of catalogue courses and turns a course id into names, subtitles or a
 * decoded Route. The "gpx-" prefix splits the work: such ids go to CustomCourses, others to the
 * table or the resource folder. The list functions build on each other, from courses() through
 * bundledIDs() and loadAll() to loadRideable(). A single load throws on failure, while the list
 * loaders leave the course out. The one state kept between calls is the resource folder path.
 */
#include "ride/courses/RouteCatalog.h"

#include "foundation/Bundle.h"
#include "foundation/FailureNote.h"
#include "ride/courses/AtomicFile.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/LetterOrNumber.h"
#include "ride/courses/RouteError.h"
#include "training/UnicodeText.h"

#include <system_error>

namespace tarvik {

namespace {

constexpr const char* openStreetMap = "© OpenStreetMap contributors";
constexpr const char* usgs = "USGS 3DEP";

bool isRiderCourse(std::string_view id)
{
    // Tests the prefix alone; whether such a course exists is settled later by CustomCourses.
    return id.starts_with("gpx-");
}

// Letters, numbers, "-" and "_" only: no separators, dots or blanks.
bool isPlainName(std::string_view id)
{
    if (id.empty())
        return false;
    std::size_t index = 0;
    while (index < id.size()) {
        // nextCodePoint moves `index` forward, which is what ends the loop. Reading whole code
        // points lets letters outside ASCII pass, where a byte test would see only fragments.
        const char32_t c = nextCodePoint(id, index);
        if (c != U'-' && c != U'_' && !isLetterOrNumber(c))
            return false;
    }
    return true;
}

bool isFile(const std::filesystem::path& file)
{
    // With an error code, an unreadable path counts as "no file" instead of throwing. A folder of
    // that name gives false as well.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// The course's file is in the resource folder, where `load` looks for it.
bool isShipped(std::string_view id, const std::filesystem::path& resources)
{
    if (resources.empty())
        return false;
    const std::string fileName = std::string(id) + ".json";
    // These two places must stay the same as those in `load`; otherwise loadAll would skip a
    // course that loads, or note a failure for one that is simply absent.
    return isFile(resources / "Routes" / fileName) || isFile(resources / fileName);
}

} // namespace

std::vector<CourseInfo> RouteCatalog::courses()
{
    // Row order is the order of bundledIDs() and loadAll(). The flag is true for two courses only;
    // the others still supply names and subtitles but stay out of rideableIDs().
    return {
        {"ostrel-crit-drovna", "Criterium in Drovna", "Criterium in Drovna", "Drovna", "Drovna, Slovenia", {}, true, {}},
        {"champs-elysees", "Champs-Élysées", "Champs-Élysées", "Champs-Élysées", "Paris, France", {openStreetMap, "© IGN RGE ALTI"}, false, {}},
        {"central-park", "Central Park", "Central Park", "Central Park", "New York, USA", {openStreetMap, usgs}, false, {}},
        {"richmond-park", "Richmond Park", "Richmond Park", "Richmond", "London, United Kingdom", {openStreetMap, "© Environment Agency, Open Government Licence v3.0"}, false, {}},
        {"ec-slovenia-2026-mozjanca", "Možjanca", "Možjanca", "Možjanca", "Kranj, Slovenia", {}, true, {{5850, "Možjanca"}}},
        {"zurich", "Zürich", "Zürich", "Zürich", "Zürich, Switzerland", {openStreetMap, "© swisstopo"}, false, {}},
        {"mount-lemmon", "Mount Lemmon", "Mount Lemmon", "Mount Lemmon", "Tucson, USA", {openStreetMap, usgs}, false, {{900, "Mount Lemmon"}}},
    };
}

std::vector<std::string> RouteCatalog::bundledIDs()
{
    std::vector<std::string> ids;
    for (const CourseInfo& course : courses())
        ids.push_back(course.id);
    return ids;
}

std::set<std::string, std::less<>> RouteCatalog::rideableIDs()
{
    std::set<std::string, std::less<>> ids;
    for (const CourseInfo& course : courses()) {
        if (course.rideable)
            ids.insert(course.id);
    }
    return ids;
}

bool RouteCatalog::isRideable(std::string_view id, const std::set<std::string, std::less<>>& rideable)
{
    return rideable.contains(id) || isRiderCourse(id);
}

std::optional<CourseInfo> RouteCatalog::info(std::string_view id)
{
    for (CourseInfo& course : courses()) {
        // Moving out is fine because courses() returned a fresh list that belongs to this loop.
        if (course.id == id)
            return std::move(course);
    }
    return std::nullopt;
}

std::string RouteCatalog::displayName(std::string_view id)
{
    if (auto course = info(id))
        return course->name;
    if (auto name = CustomCourses::name(id))
        return *name;
    // Reached when CustomCourses has no name for the id, so the raw "gpx-…" text is not shown to
    // the rider.
    if (isRiderCourse(id))
        return "Your course";
    return std::string(id);
}

std::string RouteCatalog::subtitle(std::string_view id)
{
    if (auto course = info(id))
        return course->subtitle;
    if (isRiderCourse(id))
        return "Your course, from GPX";
    return {};
}

std::string RouteCatalog::courseName(std::string_view shared)
{
    for (const CourseInfo& course : courses()) {
        if (course.fileName == shared)
            return course.name;
    }
    return std::string(shared);
}

const std::filesystem::path& RouteCatalog::routeResources()
{
    // Initialised once, even with several threads calling, and kept until the program ends, so the
    // returned reference stays valid.
    static const std::filesystem::path folder = Bundle::main().resourceDirectory();
    return folder;
}

Route RouteCatalog::load(std::string_view id, const std::filesystem::path& resources)
{
    if (isRiderCourse(id)) {
        // An id that yields no path and a path without a file both end as the same missing error.
        // This branch always returns or throws, so a "gpx-…" id never reaches the resource folder.
        const auto file = CustomCourses::url(id);
        if (!file || !isFile(*file))
            throw RouteError::missing(std::string(id));
        return Route::decode(AtomicFile::read(*file));
    }
    // An id from outside (a shared ride, a stored setting) must never name a file outside the
    // resource folder, so only plain names are looked up.
    if (!isPlainName(id) || resources.empty())
        throw RouteError::missing(std::string(id));
    const std::string fileName = std::string(id) + ".json";
    // The first file found decides. If the copy in "Routes" does not decode, its error goes to the
    // caller and the top-level copy is not tried.
    for (const std::filesystem::path& file : {resources / "Routes" / fileName, resources / fileName}) {
        if (isFile(file))
            return Route::decode(AtomicFile::read(file));
    }
    throw RouteError::missing(std::string(id));
}

std::vector<Route> RouteCatalog::loadAll(const std::filesystem::path& resources)
{
    std::vector<Route> routes;
    for (const std::string& id : bundledIDs()) {
        // A catalogue course this build does not ship is simply not offered: nothing failed.
        if (!isShipped(id, resources))
            continue;
        // The try sits inside the loop so that one bad file costs only its own course. It also
        // covers a file that disappears after isShipped saw it.
        try {
            routes.push_back(load(id, resources));
        } catch (const std::exception&) {
            FailureNote::caught("load a shipped course");
            // A shipped course that does not load is simply not offered.
        }
    }
    return routes;
}

std::vector<Route> RouteCatalog::loadRideable(const std::filesystem::path& resources)
{
    // Fetched once before the loop, since each call rebuilds the whole catalogue.
    const auto rideable = rideableIDs();
    std::vector<Route> routes;
    for (Route& route : loadAll(resources)) {
        // The id tested is the one inside the decoded file, not the catalogue id it was loaded by.
        // A file for "ostrel-crit-drovna" must therefore carry that same id in its JSON to be
        // offered.
        if (isRideable(route.id, rideable))
            routes.push_back(std::move(route));
    }
    return routes;
}

} // namespace tarvik
