/*
 * Turns a course id and a resource folder into the bytes of up to four files. Both lookups first
 * refuse an empty folder or an id that fails isPlainName(), and only then join a path, so that
 * check has to stay ahead of the joining. files() loads through readWhole(), while hasFiles() only
 * asks for the file type, so it can answer yes for a file that files() then turns down for its
 * size.
 */
#include "world_session/files/RideCourseFiles.h"

#include <fstream>
#include <iterator>

namespace tarvik {

namespace {

std::optional<RideCourseFiles::Bytes> readWhole(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload reports a failure without throwing; a missing file or a folder ends
    // here.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    // A file beyond what the world library unpacks is no course file: it is never read whole.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > RideCourseFiles::maximumFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    RideCourseFiles::Bytes bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and gives zero bytes, which is not the same as none; a read
    // that comes up short gives none.
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace

bool RideCourseFiles::isPlainName(const std::string& id)
{
    if (id.empty() || id.size() > 128 || id.front() == '.')
        return false;
    for (const char ch : id) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<RideCourseFiles::Files> RideCourseFiles::files(const std::string& routeID,
                                                             const std::filesystem::path& resources)
{
    if (resources.empty() || !isPlainName(routeID))
        return std::nullopt;
    Files f;
    f.scenery = readWhole(resources / (routeID + ".scenery"));
    f.farField = readWhole(resources / (routeID + ".farfield"));
    f.skyline = readWhole(resources / (routeID + ".skyline"));
    f.places = readWhole(resources / (routeID + ".places"));
    // Places alone make no course: a folder with just alps.places gives none.
    if (!f.scenery && !f.farField && !f.skyline)
        return std::nullopt;
    return f;
}

bool RideCourseFiles::hasFiles(const std::string& routeID, const std::filesystem::path& resources)
{
    if (resources.empty() || !isPlainName(routeID))
        return false;
    std::error_code error;
    for (const char* ext : {".scenery", ".farfield", ".skyline"}) {
        if (std::filesystem::is_regular_file(resources / (routeID + ext), error))
            return true;
    }
    return false;
}

} // namespace tarvik
