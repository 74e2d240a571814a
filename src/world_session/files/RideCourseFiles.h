#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The 3D world files of a course that ships with the app: <course id>.scenery, .farfield,
// .skyline and .places in the resource folder; the one place that finds and reads them. A course
// id reaches the file system only when it is a plain file name (at most 128 letters, digits, '-',
// '_' and '.', not starting with a dot), so no id can name another folder.
struct RideCourseFiles {
    using Bytes = std::vector<unsigned char>;
    // The largest file read; a bigger one counts as unreadable.
    static constexpr std::uintmax_t maximumFileBytes = 256u << 20;
    struct Files {
        std::optional<Bytes> scenery;
        std::optional<Bytes> farField;
        std::optional<Bytes> skyline;
        std::optional<Bytes> places;
        bool operator==(const Files&) const = default;
    };

    // None without a resource folder, for an id that is no plain name, or when none of the three
    // main files reads.
    static std::optional<Files> files(const std::string& routeID, const std::filesystem::path& resources);
    // Whether a scenery, far-field or skyline file is there as a regular file; reads nothing.
    static bool hasFiles(const std::string& routeID, const std::filesystem::path& resources);
    static bool isPlainName(const std::string& routeID);
};

} // namespace tarvik
