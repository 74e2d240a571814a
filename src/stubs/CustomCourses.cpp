/*
 * Maps course ids to files and keeps a table of course names in memory. Every file path goes
 * through the id check first, and deleting a course touches the disk before the table. The table
 * is shared by the whole process, and each access to it takes the course lock.
 */
#include "stubs/CustomCourses.h"

#include "diagnostics/AppInfo.h"
#include "foundation/Error.h"

#include <QChar>
#include <QString>

#include <map>
#include <mutex>
#include <system_error>

namespace tarvik {

namespace {

std::mutex courseLock;
// Hands out the table itself, so the caller must hold courseLock for as long as it uses the
// reference or an iterator.
std::map<std::string, std::string, std::less<>>& names()
{
    // The transparent comparison lets find take a string_view without building a string.
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

} // namespace

const std::optional<std::filesystem::path>& CustomCourses::directory()
{
    static const std::optional<std::filesystem::path> folder = AppInfo::dataDirectory() / "Courses";
    return folder;
}

bool CustomCourses::isCourseID(std::string_view id)
{
    if (!id.starts_with("gpx-"))
        return false;
    const auto rest = id.substr(4);
    // Decoded to whole code points, because a letter outside the basic plane is two QChars and
    // neither half counts as a letter.
    const QString text = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
    // Invalid UTF-8 decodes to U+FFFD, which is neither a letter nor a number.
    for (char32_t c : text.toUcs4())
        if (c != '-' && !QChar::isLetterOrNumber(c))
            return false;
    return true;
}

std::optional<std::filesystem::path> CustomCourses::url(std::string_view id,
                                                        const std::optional<std::filesystem::path>& folder)
{
    // The check also rules out dots and slashes, so "gpx-../x" yields no path, while "gpx-12"
    // becomes "gpx-12.json" in the folder.
    if (!isCourseID(id) || !folder)
        return std::nullopt;
    return *folder / (std::string(id) + ".json");
}

void CustomCourses::deleteCourse(std::string_view id, const std::optional<std::filesystem::path>& folder)
{
    const auto file = url(id, folder);
    if (!file)
        return;
    std::error_code ec;
    // A file that is already gone sets no error, so its name is still forgotten below.
    std::filesystem::remove(*file, ec);
    if (ec)
        throw MessageError("Could not delete the course file " + file->string() + ": " + ec.message());
    std::lock_guard guard(courseLock);
    if (auto it = names().find(id); it != names().end())
        names().erase(it);
}

void CustomCourses::cacheName(std::string_view id, std::string name)
{
    std::lock_guard guard(courseLock);
    names().insert_or_assign(std::string(id), std::move(name));
}

std::optional<std::string> CustomCourses::cachedName(std::string_view id)
{
    std::lock_guard guard(courseLock);
    if (auto it = names().find(id); it != names().end())
        return it->second;
    return std::nullopt;
}

} // namespace tarvik
