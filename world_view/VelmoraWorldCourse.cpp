/*
 * Turns a course's files into a library handle owned by a shared object, or only remembers where
 * the files lie. fromDirectory reads them and passes the bytes to fromFiles, which creates the
 * handle; locate leaves the handle null and keeps folder and id for readFiles to use later.
 */
#include "VelmoraWorldCourse.h"

#include "world_session/files/RideCourseFiles.h"

namespace tarvik {
namespace {

// The pointer is borrowed from b, which must outlive its use; an absent file and an empty one both
// become null and zero.
std::pair<const uint8_t*, size_t> lend(const VelmoraWorldCourse::Bytes& b)
{
    if (!b || b->empty())
        return {nullptr, 0};
    return {b->data(), b->size()};
}

} // namespace

std::shared_ptr<const VelmoraWorldCourse> VelmoraWorldCourse::fromFiles(const Bytes& scenery, const Bytes& farField,
                                                                        const Bytes& skyline, const Bytes& places)
{
    const auto s = lend(scenery), f = lend(farField), k = lend(skyline), p = lend(places);
    VwCourse* h = vw_course_create(s.first, s.second, f.first, f.second, k.first, k.second, p.first, p.second);
    if (!h)
        throw VelmoraWorldLoadError(vw_last_error());
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const VelmoraWorldCourse>(new VelmoraWorldCourse(h));
}

std::shared_ptr<const VelmoraWorldCourse> VelmoraWorldCourse::fromDirectory(const std::filesystem::path& directory,
                                                                            const std::string& id)
{
    const auto files = RideCourseFiles::files(id, directory);
    if (!files)
        return nullptr;
    return fromFiles(files->scenery, files->farField, files->skyline, files->places);
}

std::shared_ptr<const VelmoraWorldCourse> VelmoraWorldCourse::locate(const std::filesystem::path& directory,
                                                                     const std::string& id)
{
    if (directory.empty() || !RideCourseFiles::hasFiles(id, directory))
        return nullptr;
    auto out = std::shared_ptr<VelmoraWorldCourse>(new VelmoraWorldCourse(nullptr));
    out->directory = directory;
    out->id = id;
    return out;
}

std::array<VelmoraWorldCourse::Bytes, 4> VelmoraWorldCourse::readFiles() const
{
    // fromFiles leaves the id empty, which is how a course built from bytes is told from a located
    // one.
    if (id.empty())
        return {};
    const auto files = RideCourseFiles::files(id, directory);
    if (!files)
        return {};
    return {files->scenery, files->farField, files->skyline, files->places};
}

VelmoraWorldCourse::~VelmoraWorldCourse()
{
    // A located course has no handle to give back.
    if (handle)
        vw_course_destroy(handle);
}

} // namespace tarvik
