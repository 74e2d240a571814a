/*
 * Keeps rider courses as one file per id, with their names held in a map in memory. An import
 * turns GPX bytes into a route under a fresh id and hands it to the save step, which writes the
 * file and then records the name. Lookups by id go through one check that turns an id into a path,
 * so an id that fails it reaches no file. The name map is shared by the whole process and is
 * touched only under its mutex, while file work runs outside the lock.
 */
#include "ride/courses/CustomCourses.h"

#include "foundation/PrivateFiles.h"
#include "foundation/Uuid.h"
#include "ride/courses/AtomicFile.h"
#include "ride/courses/GPXRoute.h"
#include "ride/courses/LetterOrNumber.h"
#include "ride/courses/RouteError.h"
#include "training/UnicodeText.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

namespace tarvik {

namespace {

std::mutex courseLock;

// Callers must hold courseLock for as long as they use the table or an iterator into it. The key
// is the id alone, without the folder. std::less<> lets find() take a string_view without building
// a string.
std::map<std::string, std::string, std::less<>>& names()
{
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

void remember(const std::string& id, const std::string& name)
{
    // The mutex is not recursive, so calling this with courseLock already held would deadlock.
    std::lock_guard guard(courseLock);
    names().insert_or_assign(id, name);
}

std::optional<std::filesystem::path> userDataHome()
{
    // As the XDG rules have it: a relative XDG_DATA_HOME is ignored.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        return std::filesystem::path(home);
    // An empty or relative value fails the test for a leading slash, just as an unset one does.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

bool fileExists(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code overload does not throw on a file system error; a check that fails counts as
    // no file.
    return std::filesystem::exists(file, ec);
}

// "Ride.gpx" gives "Ride"; a leading dot is a hidden name, not an extension.
std::string withoutExtension(std::string_view fileName)
{
    const auto slash = fileName.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = fileName.rfind('.');
    // A dot before the last slash belongs to a folder: in "a.b/Ride" the name starts at 4 and the
    // dot is at 1, so the text stays whole.
    if (dot == std::string_view::npos || dot <= nameStart)
        return std::string(fileName);
    return std::string(fileName.substr(0, dot));
}

} // namespace

const std::optional<std::filesystem::path>& CustomCourses::directory()
{
    static const std::optional<std::filesystem::path> folder = []() -> std::optional<std::filesystem::path> {
        const auto home = userDataHome();
        if (!home)
            return std::nullopt;
        return *home / "tarvik" / "Courses";
    }();
    return folder;
}

bool CustomCourses::isCourseID(std::string_view id)
{
    if (!id.starts_with("gpx-"))
        return false;
    const std::string_view rest = id.substr(4);
    std::size_t index = 0;
    while (index < rest.size()) {
        // Invalid UTF-8 reads as U+FFFD, which is neither a letter nor a number.
        const char32_t c = nextCodePoint(rest, index);
        if (c != U'-' && !isLetterOrNumber(c))
            return false;
    }
    return true;
}

std::string CustomCourses::newCourseID()
{
    std::string hex;
    for (char c : Uuid::random().toString()) {
        if (c != '-')
            hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "gpx-" + hex.substr(0, 12);
}

std::optional<std::filesystem::path> CustomCourses::url(std::string_view id,
                                                        const std::optional<std::filesystem::path>& folder)
{
    if (!isCourseID(id) || !folder)
        return std::nullopt;
    return *folder / (std::string(id) + ".json");
}

Route CustomCourses::importGPX(std::string_view data, std::string_view fileName,
                               const std::optional<std::filesystem::path>& folder)
{
    std::string baseName = withoutExtension(fileName);
    if (baseName.empty())
        baseName = "My course";
    const std::string id = newCourseID();
    // Parsing and route building come before save(), so a refused file throws before any folder is
    // created.
    GPXRoute::Parsed parsed = GPXRoute::parse(data);
    Route route = GPXRoute::route(parsed.fixes, id, parsed.name ? *parsed.name : baseName);
    save(route, folder);
    return route;
}

void CustomCourses::save(const Route& route, const std::optional<std::filesystem::path>& folder)
{
    const auto file = url(route.id, folder);
    if (!file || !folder)
        throw RouteError::missing(route.id);
    std::error_code ec;
    PrivateFiles::createFolder(*folder, ec);
    if (ec)
        throw MessageError("Could not create the folder " + folder->string() + ": " + ec.message());
    AtomicFile::write(*file, route.encode());
    // Comes last so that a failed write leaves the previously cached name in place.
    remember(route.id, route.name);
}

void CustomCourses::deleteCourse(std::string_view id, const std::optional<std::filesystem::path>& folder)
{
    const auto file = url(id, folder);
    if (!file || !fileExists(*file))
        return;
    std::error_code ec;
    std::filesystem::remove(*file, ec);
    if (ec)
        throw MessageError("Could not delete the course file " + file->string() + ": " + ec.message());
    // Reached only once removal reported no error, so a course that could not be deleted keeps its
    // name.
    std::lock_guard guard(courseLock);
    if (auto it = names().find(id); it != names().end())
        names().erase(it);
}

std::optional<std::string> CustomCourses::name(std::string_view id, const std::optional<std::filesystem::path>& folder)
{
    {
        // The inner block releases the lock before the file is read and before remember() takes it
        // again.
        std::lock_guard guard(courseLock);
        if (auto it = names().find(id); it != names().end())
            return it->second;
    }
    const auto file = url(id, folder);
    if (!file || !fileExists(*file))
        return std::nullopt;
    try {
        // Only a successful decode is cached; after a failure the next call tries the file again.
        const Route route = Route::decode(AtomicFile::read(*file));
        remember(std::string(id), route.name);
        return route.name;
    } catch (const std::exception&) {
        // fallback: a course file that cannot be read has no name to show; the caller falls back.
        return std::nullopt;
    }
}

} // namespace tarvik
