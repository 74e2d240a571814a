#pragma once

#include "ride/courses/Route.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The courses riders imported from GPX files: one course file "<id>.json" each in the app-wide
// folder "Courses" of the user's data folder, and a process-wide cache of their names guarded by
// one lock (never held across file operations). No instances. The folder argument exists for
// tests and for callers that hold a folder of their own; it defaults to directory().
class CustomCourses {
public:
    CustomCourses() = delete;

    // "<data home>/tarvik/Courses", the data home being $XDG_DATA_HOME or ~/.local/share; fixed on
    // first use; nothing when neither is known.
    static const std::optional<std::filesystem::path>& directory();

    // Whether `id` names a rider course: "gpx-" followed only by letters, numbers and "-" (Unicode
    // letters and numbers count). Anything else never reaches a path, so no id changes folders.
    static bool isCourseID(std::string_view id);
    // A new id: "gpx-" and the first 12 hexadecimal digits of a random UUID, in lower case.
    static std::string newCourseID();

    // The course file of `id`; nothing for an id that is not a course id or without a folder.
    static std::optional<std::filesystem::path> url(std::string_view id,
                                                    const std::optional<std::filesystem::path>& folder = directory());

    // Imports GPX bytes as a new rider course under a new id and stores it. The course is named by
    // the file, else by `fileName` without its extension, else "My course". Throws the
    // GPXRoute::Problem of a refused file, or the error of save(); nothing is stored then.
    static Route importGPX(std::string_view data, std::string_view fileName,
                           const std::optional<std::filesystem::path>& folder = directory());

    // Stores the course file atomically (creating the folder) and caches its name. Throws
    // RouteError::missing for an id without a location, MessageError for a failed write.
    static void save(const Route& route, const std::optional<std::filesystem::path>& folder = directory());

    // Removes the course file when it exists, then forgets its name. Ids without a location and
    // missing files are ignored (a missing file keeps the cached name). A failed removal throws
    // MessageError with the system's reason.
    static void deleteCourse(std::string_view id, const std::optional<std::filesystem::path>& folder = directory());

    // The course name: cached, else read from its file (and then cached); nothing when there is no
    // such file or it does not decode. Never throws.
    static std::optional<std::string> name(std::string_view id,
                                           const std::optional<std::filesystem::path>& folder = directory());
};

} // namespace tarvik
