#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The courses riders imported from GPX files: one file "<id>.json" each in the app-wide course
// folder, and a process-wide table of their names guarded by the course lock. Only what removing
// a rider needs exists so far; import and saving come with the ride engine. No instances.
class CustomCourses {
public:
    CustomCourses() = delete;

    // The folder "Courses" in the app's data folder.
    static const std::optional<std::filesystem::path>& directory();

    // Whether `id` names a rider course: "gpx-" followed only by letters, numbers and "-"
    // (Unicode letters and numbers count).
    static bool isCourseID(std::string_view id);
    // The course file of `id` in `folder`; nothing for an id that is not a course id or no folder.
    static std::optional<std::filesystem::path> url(std::string_view id,
                                                    const std::optional<std::filesystem::path>& folder = directory());

    // Removes the course file of `id` in `folder` when it exists, then forgets the course's
    // name. Ids that are not course ids, and every id without a folder, are ignored. A failed
    // removal throws MessageError with the system's reason, and the name stays.
    static void deleteCourse(std::string_view id, const std::optional<std::filesystem::path>& folder = directory());

    // The name table, a cache only.
    static void cacheName(std::string_view id, std::string name);
    static std::optional<std::string> cachedName(std::string_view id);
};

} // namespace tarvik
