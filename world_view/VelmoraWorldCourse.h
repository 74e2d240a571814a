#pragma once
// A course's world data (scenery, far field, skyline, places), found and read by
// RideCourseFiles, read once through the world library and kept for as long as any view, render
// thread or loader holds it. Views compare courses by identity. Creation may run on any thread.

#include "VelmoraWorldLoadError.h"
#include "velmora_world.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class VelmoraWorldCourse {
public:
    using Bytes = std::optional<std::vector<uint8_t>>;
    // Throws VelmoraWorldLoadError with the library's text ("scenery: ...", "far field: ...").
    static std::shared_ptr<const VelmoraWorldCourse> fromFiles(const Bytes& scenery, const Bytes& farField,
                                                               const Bytes& skyline, const Bytes& places);
    // Reads <id>.scenery, .farfield, .skyline and .places from the folder; a file that cannot be
    // read counts as absent, and a places file alone is no course (null). An id that is not a plain
    // file name (letters, digits, '-', '_', '.', not starting with a dot) reads nothing and gives
    // null: a course id never walks out of the folder. Throws as fromFiles does.
    static std::shared_ptr<const VelmoraWorldCourse> fromDirectory(const std::filesystem::path& directory,
                                                                   const std::string& id);
    // The same folder's files found but not read: for a world drawn in a child process, which
    // is handed their bytes when it starts (readFiles), so nothing of them stays here meanwhile.
    // Null where fromDirectory would find no course; such a course has no library handle.
    static std::shared_ptr<const VelmoraWorldCourse> locate(const std::filesystem::path& directory,
                                                            const std::string& id);
    // Scenery, far field, skyline and places of a located course, read now as fromDirectory reads
    // them; nothing for a course read through the library.
    std::array<Bytes, 4> readFiles() const;

    ~VelmoraWorldCourse();
    VelmoraWorldCourse(const VelmoraWorldCourse&) = delete;
    VelmoraWorldCourse& operator=(const VelmoraWorldCourse&) = delete;
    const VwCourse* pointer() const { return handle; }

private:
    explicit VelmoraWorldCourse(VwCourse* handle) : handle(handle) {}
    VwCourse* handle;
    std::filesystem::path directory;
    std::string id;
};

} // namespace tarvik
